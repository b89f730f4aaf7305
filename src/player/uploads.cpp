/*
 * Sends the player's changed values and keeps track of which of them the server has yet to
 * confirm. Each kind of value is keyed by the address of its own upload function, which also
 * serves to send it again. Requests are numbered, and only the confirmation of a kind's newest
 * request clears it. What is still open at a save or login passes through the account's
 * has_unconfirmed_values flag.
 */
#include "player/uploads.hpp"

#include "accounts/account_record.hpp"
#include "accounts/account_upload.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "player/_player.hpp"
#include "runtime/state.hpp"
#include "server/http/receipt.hpp"
#include "server/http/requests.hpp"

#include <map>

namespace wb {
namespace {

constexpr Seconds upload_delay = 0.05s;

using Upload = void (*)(_player&);

struct UnconfirmedValues {
    std::map<Upload, int> latest; ///< The number of the request that carries each one.
    int requests = 0;
};

void take_confirmation(UserId uid, Upload kind, int number)
{
    const auto player = first<_player>();
    // An answer can arrive after a logout or a change of player, and the map then no longer speaks
    // of the player it was sent for.
    if (!global().is_login || !player || player->iUID != uid) return;
    auto& latest = state<UnconfirmedValues>().latest;
    if (!latest.contains(kind)) return kind(*player); // A slow request has put an old value over the newest.
    // With requests 4 and 5 out for cash, an answer to 4 changes nothing while 5 is open. If 5 is
    // confirmed first, the entry is gone, and the late 4 makes cash go out again as it stands now.
    if (latest[kind] != number) return;
    latest.erase(kind);
    if (latest.empty()) note_unconfirmed_values(current_account_index());
}

void upload(_player& player, Upload kind, std::string_view api, QueryFields fields)
{
    UnconfirmedValues& unconfirmed = state<UnconfirmedValues>();
    // Noted before the delay, so a save made in between already counts the value as unconfirmed. A
    // failed request leaves the entry in place.
    const int number = unconfirmed.latest[kind] = ++unconfirmed.requests;
    fields.insert(fields.begin(), {"id", std::to_string(player.iUID)});
    player.after(upload_delay, [=, &player, fields = std::move(fields)] {
        if (is_online()) {
            const auto settled = [=, uid = player.iUID](bool confirmed) {
                if (confirmed) take_confirmation(uid, kind, number);
            };
            scp_http_request(when_settled(settled), api, fields);
            return;
        }
        // The server's copy is now behind, and must not win the next comparison of save times.
        player.LastSave = std::max(unix_time(), player.LastOnlineSave + 1);
        state<UnconfirmedValues>().latest.erase(kind);
        if (!current_account().standing.played_offline) note_offline_play(player);
    });
}

} // namespace

void upload_xp(_player& player)
{
    upload(player, upload_xp, "setPlayerXP.php",
           {{"xp", to_text(player.iXp)}, {"level", std::to_string(player.iLevel)}});
}

void upload_cash(_player& player)
{
    upload(player, upload_cash, "setPlayerCash.php", {{"cash", to_text(player.iCash)}});
}

void upload_specials(_player& player)
{
    upload(player, upload_specials, "setPlayerSpecial.php",
           {{"sp", to_text(player.iSpecial1)}, {"spp", to_text(player.iSpecial2)}});
}

void note_unconfirmed_values(int account_index)
{
    const bool has_some = !state<UnconfirmedValues>().latest.empty();
    change_account(account_index,
                   [has_some](AccountRecord& record) { record.standing.has_unconfirmed_values = has_some; });
}

void recall_unconfirmed_values(int account_index)
{
    // Entries left from an earlier login say nothing about this one. It also means that the call
    // at the end finds an empty map and clears the note.
    state<UnconfirmedValues>().latest.clear();
    const AccountRecord record = account_record(account_index);
    if (!record.standing.has_unconfirmed_values) return;
    const RegistryBatch together;
    // An online save at 1000 against a local 1000 still marks the account, while one at 1200 is
    // newer, so the unconfirmed value is given up.
    if (the<_player>().LastOnlineSave <= record.logins.Last_save) mark_as_not_uploaded(account_index);
    note_unconfirmed_values(account_index);
}

void note_offline_play(_player& player)
{
    player.played_while_logged_out = true;
    if (const int index = current_account_index(); index != no_account) mark_as_not_uploaded(index);
}

} // namespace wb
