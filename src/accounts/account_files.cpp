/*
 * Keeps an account's files on the device in step with its user id, which is part of their names.
 * `change_account_uid` copies the files to the new names, switches the record and the device-wide
 * settings, deletes the old files once the registry is known to be on disk, and then moves a
 * running player over. The remaining functions match server ids to records by e-mail, detect a
 * missing save and read or write single values of a save.
 */
#include "accounts/account_files.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "accounts/registry_document.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "data/_meta.hpp"
#include "data/xml/xml.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace wb {
namespace {

/// How the names of an account's files begin; a module or minigame number may follow.
constexpr std::string_view account_file_stems[] = {"player_save",    "local_ach_data", "player_game_counts",
                                                   "player_module_", "player_mg",      "mg_analytics_cache"};

/// The stems of the files that the account has on this device.
std::vector<std::string> stems_of_files(UserId uid)
{
    // For id 12 this is "_12.xml". The underscore keeps "player_save_112.xml" out, and
    // "player_module_3_12.xml" gives the stem "player_module_3".
    const std::string ending = account_file("", uid);
    std::vector<std::string> stems;
    for (const std::string& name : files().list("")) {
        if (!name.ends_with(ending)) continue;
        std::string stem = name.substr(0, name.size() - ending.size());
        const auto starts_it = [&](std::string_view start) { return stem.starts_with(start); };
        // A file that merely has the same ending, but none of the known beginnings, is left alone.
        if (std::ranges::any_of(account_file_stems, starts_it)) stems.push_back(std::move(stem));
    }
    return stems;
}

void rewrite_record(int index, UserId old_uid, UserId new_uid)
{
    const RegistryBatch together;
    change_account(index, [new_uid](AccountRecord& record) {
        // `_uploader` relies on this: a record still local after the ids were adopted counts as
        // unknown to the server.
        record.standing.is_local = false;
        record.identity.user_id = new_uid;
        record.prompts.b_ask_import = false;
        record.standing.is_online = true;
    });
    // An old id of 0 or less names no account, so the device-wide settings are not searched for
    // it.
    if (old_uid <= 0) return;
    change_device_accounts([old_uid, new_uid](DeviceAccounts& device) {
        for (UserId* uid : {&device.account_to_auto_login, &device.account_to_use_push_notification})
            if (*uid == old_uid) *uid = new_uid;
        std::vector<std::string> members = split_pieces(device.device_group_member, ",");
        // Whole entries are compared: changing 12 to 812 turns "7,12,112" into "7,812,112".
        std::ranges::replace(members, std::to_string(old_uid), std::to_string(new_uid));
        if (!members.empty()) device.device_group_member = scp_array_to_string(members, ",");
    });
}

/// Keeps whoever is playing from saving under the old name.
void follow_with_player(UserId old_uid, UserId new_uid)
{
    const auto player = first<_player>();
    // Someone else's account is being played, or nobody's, so there is nothing to switch.
    if (!player || player->iUID != old_uid) return;
    player->iUID = player->i_curent_acc_uid = new_uid;
    player->i_curent_acc_online = true;
    player->i_curent_acc_local = player->b_ask_import = false;
    if (player->player_data_xml) player->user_event(_player::load);
    if (global().login_id == old_uid) global().login_id = new_uid;
}

bool is_registry_on_disk()
{
    // Compares the file's text with the registry in memory, so an older registry left on the disk
    // does not pass.
    return is_registry_saved() && files().read(the<_meta>().str_accounts) == xml_to_text(registry_document());
}

std::string player_path(std::string_view key)
{
    return fmt::format("root.player.{}", key);
}

} // namespace

std::string account_file(std::string_view stem, UserId uid)
{
    return fmt::format("{}_{}.xml", stem, uid);
}

bool scp_rename_xml_file(const std::string& old_name, const std::string& new_name, bool delete_old)
{
    // The copy must be on the disk before anything counts on it.
    if (!files().exists(old_name) || !xmlToFile(xmlFromFile(old_name), new_name) || !files().saved(new_name)) {
        log_warning(fmt::format("{} could not be renamed", old_name));
        return false;
    }
    // With equal names the file just written would be the one deleted.
    if (delete_old && old_name != new_name) xml_delete_file(old_name);
    return true;
}

bool change_account_uid(int index, UserId new_uid)
{
    const UserId old_uid = account_uid(index);
    // No file needs a new name, but the record must still be marked as known to the server.
    if (old_uid == new_uid) {
        rewrite_record(index, old_uid, new_uid);
        return true;
    }
    // Brings the files up to date first, so that the copies hold the latest play.
    if (global().is_login && index == current_account_index()) perform_event<_player>(_player::save);

    // Copy, switch, then delete: wherever a crash or a full disk falls, the record finds its files.
    std::vector<std::string> copied;
    for (const std::string& stem : stems_of_files(old_uid)) {
        const std::string name = account_file(stem, old_uid);
        if (!xmlFromFile(name)) continue; // It was damaged, and has been set aside.
        // The record still names the old id, whose files are all in place. Copies made so far
        // stay, and another try writes them again.
        if (!scp_rename_xml_file(name, account_file(stem, new_uid), false)) return false;
        copied.push_back(name);
    }
    rewrite_record(index, old_uid, new_uid);
    // If the registry on disk may still name the old id, the old files are kept, as the next start
    // would look for them.
    if (is_registry_on_disk()) std::ranges::for_each(copied, xml_delete_file);
    // Comes after the switch, because the player may load again and must find the record and files
    // under the new id.
    follow_with_player(old_uid, new_uid);
    return true;
}

bool has_lost_its_save(int index)
{
    const AccountRecord record = account_record(index);
    if (!record.standing.is_online) return false;
    // A `Last_save` of 0 means nothing was ever saved, so a missing file is no loss. With a later
    // time, a save that cannot be read counts as lost, and `_uploader` skips the account.
    return record.standing.save_was_lost ||
           (record.logins.Last_save > 0 && !xmlFromFile(account_file("player_save", record.identity.user_id)));
}

void scp_update_user_id_by_email(std::string_view email, UserId new_uid)
{
    // Indexes start at 1. A failed change is not reported here, but it leaves a local record
    // local, which `_uploader` notices.
    for (int index = 1; index <= scp_get_number_of_accounts(); ++index)
        if (account_record(index).identity.email == email) change_account_uid(index, new_uid);
}

std::string scp_get_value_from_player_save_xml(UserId uid, std::string_view key, std::string_view fallback)
{
    return scp_xml_get_node_data(xmlFromFile(account_file("player_save", uid)), player_path(key), fallback);
}

void scp_set_value_from_player_save_xml(UserId uid, std::string_view key, std::string_view value)
{
    const std::string name = account_file("player_save", uid);
    const Xml save = xmlFromFile(name);
    // A missing save is not created: a file holding one value would pass for a whole save.
    if (!save) return log_warning(fmt::format("{} cannot be opened", name));
    xmlSetData(save, player_path(key), value);
    // `xmlSetData` changes only the document in memory; the value reaches the file here.
    xmlToFile(save, name);
}

} // namespace wb
