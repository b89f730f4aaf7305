/*
 * Removes accounts from the device: one by its index, guests that show no sign of play, or records
 * without a valid user id. A removal builds a new registry from the records that stay, numbers
 * them without gaps and copies the result over the old one. Later records therefore move down by
 * one, so an index held from before may name another account afterwards. The sweeps run from the
 * highest index to the lowest for that reason.
 */
#include "accounts/account_removal.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "accounts/registry_document.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/_meta.hpp"
#include "data/config.hpp"
#include "player/_player.hpp"
#include "player/save_sections.hpp"
#include "server/http/requests.hpp"

#include <algorithm>

namespace wb {
namespace {

// Replaces the user id of the live player when its account is deleted, so that it no longer
// carries the old one.
constexpr UserId deleted_uid = -99;

/// The friend that the server gives every new account.
constexpr std::string_view only_first_friend = "[125]";

/// Any of these above 0 shows that the learner played.
constexpr std::optional<std::string> SaveFigures::*signs_of_play[] = {
    &SaveFigures::cash,     &SaveFigures::xp,        &SaveFigures::likes,     &SaveFigures::special1,
    &SaveFigures::special2, &SaveFigures::followers, &SaveFigures::following, &SaveFigures::taxes_collected};

// Compares whole ids: taking 7 out of "12,7,17" leaves "12,17". The text is rebuilt only when the
// id was in it.
void leave_device_group(UserId uid)
{
    change_device_accounts([uid](DeviceAccounts& device) {
        std::vector<std::string> members = split_pieces(device.device_group_member, ",");
        if (std::erase(members, std::to_string(uid)) > 0)
            device.device_group_member = scp_array_to_string(members, ",");
    });
}

// A missing save does not count as untouched, so such an account is kept. The town texts,
// evaluations and friends must be present to pass, while an absent figure among the signs of play
// is read as empty text.
bool is_untouched_save(const Xml& save)
{
    if (!save) return false;
    const SaveFigures figures = save_figures(save);
    const auto is_default = [](const std::optional<std::string>& text, std::string_view setting) {
        return text && scp_compare_data_strings(*text, config_text(setting), ",");
    };
    const auto is_zero = [&](auto part) { return zero_or_value((figures.*part).value_or("")) == 0; };
    const auto is_one_of = [](const std::optional<std::string>& text, std::string_view other) {
        return text && (text->empty() || *text == other);
    };

    return is_default(figures.town, "root.R1.default_town") &&
           is_default(figures.plots, "root.R1.default_town_plots") &&
           is_default(figures.colors, "root.R1.default_town_color") && std::ranges::all_of(signs_of_play, is_zero) &&
           is_one_of(figures.evaluations, "[]") && is_one_of(figures.friends, only_first_friend);
}

// The save is fetched last, only when the record itself already looks unused.
bool is_untouched_guest(int index)
{
    const AccountRecord record = account_record(index);
    return record.standing.isGuest && record.prompts.bPlayTutorial && record.prompts.bGiveStartingFunds &&
           zero_or_value(record.identity.fbid) == 0 && record.profile.level == 1 &&
           is_untouched_save(stored_save(record.identity.user_id));
}

void delete_if_untouched(int index)
{
    if (!is_untouched_guest(index)) return;
    // Copied before the deletion, because afterwards the same index may belong to the next
    // account.
    const AccountIdentity who = account_record(index).identity;
    const UserId uid = who.user_id;
    const std::string& email = who.email;
    scp_delete_account_by_index(index);
    // Nothing waits for the answer: the account is gone from the device already.
    scp_http_request({}, "setAccountDelete.php", {{"id", std::to_string(uid)}, {"email", email}});
    if (const auto player = first<_player>(); player && player->iUID == uid) player->iUID = deleted_uid;
}

} // namespace

void scp_delete_account_by_index(int index)
{
    const Xml registry = registry_document();
    if (!registry) return;
    const RegistryBatch together;
    // This has to come before the rebuild, while the index still leads to the account that goes.
    // The shortened group is then copied along with the other shared keys.
    leave_device_group(account_uid(index));

    const Xml empty = xmlFromFile("default_" + the<_meta>().str_accounts);
    // The loop below starts at 1 and the shared copy skips records, so the template R0 is not
    // taken from the old registry; it can only come from the default file.
    const Xml rebuilt = empty ? xml_copy(empty) : xml_new();
    scp_copy_shared_config_account_data(registry, rebuilt);
    int kept = 0;
    // Of four accounts with index 2 deleted, R1 stays, R3 becomes R2 and R4 becomes R3, with kept
    // at 3. An index outside the range drops no record.
    for (int from = 1; from <= scp_get_number_of_accounts(); ++from)
        if (from != index) copy_xml_account_data(registry, from, rebuilt, ++kept);

    // Rebuilt in place, so that every handle to the registry stays good.
    copy_whole_registry(rebuilt, registry);
    // Set after the copy, which would otherwise replace it. The last remaining record then becomes
    // the last shown, or 0 when none is left.
    change_device_accounts([kept](DeviceAccounts& device) { device.count = kept; });
    scp_set_last_account(kept);
}

void scp_delete_empty_guest_account(bool all)
{
    if (!all) return delete_if_untouched(scp_get_guest_account_id());
    // Going down, a deletion moves only records that were already checked. Going up, the one after
    // a deleted record would be skipped.
    for (int index = scp_get_number_of_accounts(); index >= 1; --index) delete_if_untouched(index);
}

// Unlike the removal of a guest, this sends no request to the server.
void delete_accounts_without_uid()
{
    for (int index = scp_get_number_of_accounts(); index >= 1; --index)
        if (account_uid(index) < 1) scp_delete_account_by_index(index);
}

} // namespace wb
