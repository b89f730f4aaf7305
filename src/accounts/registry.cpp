/*
 * Finds, counts and adds account records in the XML registry that `_meta` holds, and keeps the
 * device-wide choices for automatic login and push notifications. Look-ups scan the records
 * upwards from 1 through `records_where`, so each costs a pass over the registry and the lowest
 * index wins. Writes that go through `save_registry` share one `PendingSave`, which lets a running
 * `RegistryBatch` hold them back. Automatic login also has a copy for the current run in
 * `AutoLoginState`, which is cleared when the choice is saved or stopped.
 */
#include "accounts/registry.hpp"

#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/auto_login_state.hpp"
#include "accounts/registry_document.hpp"
#include "core/fwd.hpp"
#include "core/numbers.hpp"
#include "data/_meta.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

constexpr int template_record = 0;

// Batches may nest: `open_batches` counts those alive, and `due` remembers that a save was asked
// for meanwhile.
struct PendingSave {
    int open_batches = 0;
    bool due = false;
};

// Starts at 1, so the template is never a match. The indexes come out in ascending order, which
// `first_record_where` relies on.
std::vector<int> records_where(const auto& matches)
{
    std::vector<int> indexes;
    const int count = scp_get_number_of_accounts();
    for (int index = 1; index <= count; ++index)
        if (matches(index)) indexes.push_back(index);
    return indexes;
}

int first_record_where(const auto& matches)
{
    const std::vector<int> indexes = records_where(matches);
    return indexes.empty() ? no_account : indexes.front();
}

UserId uid_with_service_id(std::string AccountIdentity::*stored, std::string_view service_id)
{
    // Without this check an empty id would match the first record that has none stored.
    if (!is_service_id(service_id)) return 0;
    return account_uid(
        first_record_where([&](int index) { return account_record(index).identity.*stored == service_id; }));
}

bool is_guest(int index)
{
    return account_record(index).standing.isGuest;
}

void drop_pending_auto_login()
{
    state<AutoLoginState>() = {};
}

} // namespace

Xml registry_document()
{
    const auto meta = first<_meta>();
    return meta ? meta->accounts_data : Xml();
}

bool save_registry()
{
    PendingSave& pending = state<PendingSave>();
    // Inside a batch this only marks the save as due, and the true returned below does not yet
    // mean that anything was written.
    pending.due = pending.open_batches > 0;
    if (const auto meta = first<_meta>(); meta && !pending.due)
        return xmlToFile(meta->accounts_data, meta->str_accounts);
    return true;
}

bool is_registry_saved()
{
    const auto meta = first<_meta>();
    return !meta || files().saved(meta->str_accounts);
}

RegistryBatch::RegistryBatch()
{
    ++state<PendingSave>().open_batches;
}

RegistryBatch::~RegistryBatch()
{
    PendingSave& pending = state<PendingSave>();
    // The count drops before the call, so `save_registry` finds no open batch, clears `due` and
    // writes. An inner batch leaves the count above 0 and writes nothing.
    if (--pending.open_batches == 0 && pending.due) save_registry();
}

void copy_xml_account_data(const Xml& source, int source_index, const Xml& target, int target_index)
{
    xml_copy_element(source, record_path(source_index), target, record_path(target_index));
}

// Counts up to the first missing number: with records 1, 2 and 4 the answer is 2, and record 4 is
// out of reach of the look-ups. Deleting a record must therefore close the gap.
int scp_get_number_of_accounts()
{
    const Xml registry = registry_document();
    int count = 0;
    while (xml_has(registry, record_path(count + 1))) ++count;
    return count;
}

int scp_get_account_index_by_uid(UserId uid)
{
    return uid > 0 ? first_record_where([uid](int index) { return account_uid(index) == uid; }) : no_account;
}

int current_account_index()
{
    const auto player = first<_player>();
    return player ? scp_get_account_index_by_uid(player->iUID) : no_account;
}

void scp_set_last_account(int index)
{
    change_device_accounts([index](DeviceAccounts& device) { device.last = index; });
}

int add_account_record()
{
    // Taken before the copy, which itself raises the count; with three records the new one is 4.
    const int index = scp_get_number_of_accounts() + 1;
    copy_xml_account_data(registry_document(), template_record, registry_document(), index);
    save_registry();
    return index;
}

void updateDefaultAccountData()
{
    change_account(template_record, [](AccountRecord& record) { record.prompts.bPlayTutorial = true; });
}

int scp_get_guest_account_id()
{
    return first_record_where(is_guest);
}

int scp_get_number_guest_account(bool offline_only)
{
    // A guest record counts unless `offline_only` is set and the record is marked `is_online`.
    const auto counts = [=](int index) {
        const AccountRecord record = account_record(index);
        return record.standing.isGuest && !(offline_only && record.standing.is_online);
    };
    return static_cast<int>(records_where(counts).size());
}

UserId scp_get_account_UID_by_facebook_id(std::string_view facebook_id)
{
    return uid_with_service_id(&AccountIdentity::fbid, facebook_id);
}

UserId scp_get_account_UID_by_google_id(std::string_view google_id)
{
    return uid_with_service_id(&AccountIdentity::gaid, google_id);
}

UserId scp_get_account_UID_by_email_and_password(std::string_view email, std::string_view digest)
{
    // An empty email would otherwise match a record that stores none. The digest is compared as it
    // stands, so it must be in the form kept in `pass`.
    if (email.empty()) return 0;
    return account_uid(first_record_where([&](int index) {
        const AccountIdentity who = account_record(index).identity;
        return who.email == email && who.pass == digest;
    }));
}

double scp_account_is_facebook(UserId uid)
{
    if (uid == 0) return 0;
    const int index = scp_get_account_index_by_uid(uid);
    // A record that exists but holds no Facebook id gives 0, the same as user id 0; only a missing
    // record gives -1.
    return index == no_account ? -1 : zero_or_value(account_record(index).identity.fbid);
}

bool scp_check_if_account_exists_and_has_local_data(UserId uid)
{
    return uid != 0 && files().exists(account_file("player_save", uid));
}

std::vector<int> scp_get_all_played_offline_account_index()
{
    return records_where([](int index) { return account_record(index).standing.need_upload_data; });
}

bool is_service_id(std::string_view text)
{
    return zero_or_value(text) > 0;
}

std::string account_type_of(int index)
{
    const AccountRecord record = account_record(index);
    const AccountIdentity& who = record.identity;
    // A stored type wins unless it contains "error". After that the order decides: a guest record
    // with a Facebook id is still a guest, and email is what remains when no id or phone number is
    // set.
    if (!who.account_type.empty() && !contains_text(who.account_type, "error")) return who.account_type;
    if (record.standing.isGuest) return std::string(account_kind::guest);
    if (is_service_id(who.fbid)) return std::string(account_kind::facebook);
    if (is_service_id(who.gaid)) return std::string(account_kind::google);
    return std::string(is_service_id(who.phone_number) ? account_kind::phone : account_kind::email);
}

void scp_set_autologin(bool on, UserId uid)
{
    // Both keys change in one call, so the switch and the account it belongs to stay together.
    change_device_accounts([=](DeviceAccounts& device) {
        device.account_to_auto_login = uid;
        device.should_auto_login = on;
    });
}

bool scp_is_autologin_set()
{
    return device_accounts().should_auto_login;
}

void scp_save_auto_login(UserId uid)
{
    if (uid == 0) return;
    scp_set_autologin(true, uid);
    drop_pending_auto_login();
}

void scp_stop_auto_login()
{
    scp_set_autologin(false, 0);
    drop_pending_auto_login();
}

void scp_save_use_PN(UserId uid)
{
    // User id 0 leaves the device's choice alone; another one replaces the account that held it
    // before.
    if (uid == 0) return;
    change_device_accounts([uid](DeviceAccounts& device) {
        device.account_to_use_push_notification = uid;
        device.should_use_push_notification = true;
    });
}

bool scp_holds_push_choice(UserId uid)
{
    const DeviceAccounts device = device_accounts();
    return uid != 0 && device.should_use_push_notification && device.account_to_use_push_notification == uid;
}

bool scp_get_current_use_PN()
{
    const DeviceAccounts device = device_accounts();
    // False only when the device's push account is the current one and the switch is off. With
    // account 7 stored and 9 playing this is true, while `scp_holds_push_choice(9)` is false.
    return device.account_to_use_push_notification != the<_player>().i_curent_acc_uid ||
           device.should_use_push_notification;
}

} // namespace wb
