#include "accounts/account_removal.hpp"

#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "accounts/registry_document.hpp"
#include "core/_mgc.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/_meta.hpp"
#include "data/config.hpp"
#include "player/_player.hpp"
#include "server/http/requests.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr UserId deleted_uid = -99;

/// The friend that the server gives every new account.
constexpr std::string_view only_first_friend = "[125]";

constexpr std::string_view signs_of_play[] = {"iCash",     "iXp",       "iTotalLike", "iSpecial1",
                                              "iSpecial2", "iFollower", "iFollowing", "tax.iTaxCollected"};

void leave_device_group(UserId uid)
{
    change_device_accounts([uid](DeviceAccounts& device) {
        std::vector<std::string> members = split_pieces(device.device_group_member, ",");
        if (std::erase(members, std::to_string(uid)) > 0)
            device.device_group_member = scp_array_to_string(members, ",");
    });
}

bool is_untouched_save(const Xml& save)
{
    const auto text = [&](std::string_view key) { return xmlGetData(save, "root.player." + std::string(key)); };
    const auto is_default = [&](std::string_view key, std::string_view setting) {
        return scp_compare_data_strings(text(key), config_text(setting), ",");
    };
    const auto is_zero = [&](std::string_view key) { return xml_number(save, "root.player." + std::string(key)) == 0; };

    return is_default("dTown", "root.R1.default_town") && is_default("dPlot", "root.R1.default_town_plots") &&
           is_default("dColors", "root.R1.default_town_color") && std::ranges::all_of(signs_of_play, is_zero) &&
           (text("dEval").empty() || text("dEval") == "[]") &&
           (text("dFriends").empty() || text("dFriends") == only_first_friend);
}

bool is_untouched_guest(int index)
{
    const AccountRecord record = account_record(index);
    return record.standing.isGuest && record.prompts.bPlayTutorial && record.prompts.bGiveStartingFunds &&
           zero_or_value(record.identity.fbid) == 0 && record.profile.level == 1 &&
           is_untouched_save(xmlFromFile(account_file("player_save", record.identity.user_id)));
}

void delete_if_untouched(int index)
{
    if (!is_untouched_guest(index)) return;
    const AccountIdentity who = account_record(index).identity;
    const UserId uid = who.user_id;
    const std::string& email = who.email;
    scp_delete_account_by_index(index);
    scp_http_request({Target::all<_mgc>(), _mgc::nothing}, "setAccountDelete.php",
                     {{"id", std::to_string(uid)}, {"email", email}});
    if (const auto player = first<_player>(); player && player->iUID == uid) player->iUID = deleted_uid;
}

} // namespace

void scp_delete_account_by_index(int index)
{
    const Xml registry = registry_document();
    if (!registry) return;
    const RegistryBatch together;
    leave_device_group(account_uid(index));

    const Xml empty = xmlFromFile("default_" + the<_meta>().str_accounts);
    const Xml rebuilt = empty ? xml_copy(empty) : xml_new();
    scp_copy_shared_config_account_data(registry, rebuilt);
    int kept = 0;
    for (int from = 1; from <= scp_get_number_of_accounts(); ++from)
        if (from != index) copy_xml_account_data(registry, from, rebuilt, ++kept);

    // Rebuilt in place, so that every handle to the registry stays good.
    copy_whole_registry(rebuilt, registry);
    change_device_accounts([kept](DeviceAccounts& device) { device.count = kept; });
    scp_set_last_account(kept);
}

void scp_delete_empty_guest_account(bool all)
{
    if (!all) return delete_if_untouched(scp_get_guest_account_id());
    for (int index = scp_get_number_of_accounts(); index >= 1; --index) delete_if_untouched(index);
}

void delete_accounts_without_uid()
{
    for (int index = scp_get_number_of_accounts(); index >= 1; --index)
        if (account_uid(index) < 1) scp_delete_account_by_index(index);
}

} // namespace wb
