/*
 * Decides at login whether the device's save or the server's copy of a player stands, and carries
 * the login on from there. The choice rests chiefly on LastSave and LastOnlineSave, so code that
 * moves those times also moves the decision. start_login_fetch reads the account's record and then
 * either ends the login without asking, or sends one request under a time limit. In that second
 * case count_login_reply closes the fetch once the reply is counted.
 */
#include "player/login_fetch.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_upload.hpp"
#include "accounts/registry.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/device.hpp"
#include "player/_player.hpp"
#include "player/evaluation_history.hpp"
#include "player/player_answers.hpp"
#include "player/player_save.hpp"
#include "player/save_sections.hpp"
#include "player/uploads.hpp"
#include "runtime/listeners.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"
#include "server/replies/learning_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/layout_strings.hpp"
#include "ui/dialogs/confirm_request.hpp"

namespace wb {
namespace {

constexpr Seconds server_timeout = 15s;
constexpr Seconds progress_request_delay = 0.65s;
constexpr Seconds end_of_login_delay = 1s;

// A LastOnlineSave of 0 never counts as behind: times of 500 and 0 give false, 500 and 400 give
// true, and equal times give false.
bool is_local_save_newer(const _player& player)
{
    return player.LastOnlineSave != 0 && player.LastSave > player.LastOnlineSave;
}

void take_social_data(PlayerSocial& social, const ServerPlayerData& copy)
{
    // The login says nothing of the learner's own visits, which only the save keeps.
    const int visits = social.iVisits;
    social = copy.social;
    social.iVisits = visits;
}

// Overwrites without comparing anything; the caller must already have settled that the server's
// copy stands.
void take_progress(_player& player, const ServerPlayerData& copy)
{
    player.iXp = copy.iXp;
    player.iLevel = copy.iLevel;
    player.iCash = copy.iCash;
    player.iSpecial1 = copy.iSpecial1;
    player.iSpecial2 = copy.iSpecial2;
    player.dEval = copy.dEval;
}

void take_town(_player& player, const ServerPlayerData& copy)
{
    player.dTown = copy.dTown;
    player.dColors = copy.dColors;
    player.dPlot = copy.dPlot;
    player.dActiveJobs = copy.dActiveJobs;
    player.iActiveJobsCount = copy.iActiveJobsCount;
}

// The language comes last because it is taken from the record that has just been read.
void read_account(_player& player)
{
    // Reading a record clears this flag, but the save that set it is this very account's.
    const bool placement_demanded = player.force_eval_game;
    player.i_acc_displayed = scp_get_account_index_by_uid(player.iUID);
    player.read_xml_account_data(player.i_acc_displayed);
    player.force_eval_game = placement_demanded;
    speak_account_language(player);
}

/// The login goes on whether the counters came or not.
void fetch_minigame_progress(_player& player)
{
    // Must equal the number of requests sent below, as count_login_reply ends the fetch only when
    // the count comes down to exactly 0.
    player.response_count = 1;
    if (!player.dEval.empty() && player.dEval != "[]") player.b_current_play_eval = scp_get_last_eval_score();
    player.after(progress_request_delay, [&player] {
        // The counters go in before the reply is counted, because counting the last one may save
        // the player.
        const auto take_answer = [&player](const std::optional<UnlockCountersAnswer>& answer) {
            if (answer) take_unlock_counters(player, *answer);
            count_login_reply(player);
        };
        scp_http_request(on_answer<UnlockCountersAnswer>(player.self(), take_answer), "getMGComplete.php",
                         {{"id", std::to_string(player.iUID)}});
    });
    // Runs from now and not from the sending, so of the 15 seconds the request itself has about
    // 14.35.
    player.alarm[_player::fetch_time_out] = frames_in(server_timeout);
}

void finish_without_fetch(_player& player)
{
    save_player(player);
    player.event_after(end_of_login_delay, _player::end_of_login);
}

void stop_with_lost_connection(_player& player, std::string button_key)
{
    // The alarm goes off along with the login, so that the time limit cannot run out while the
    // dialog is open.
    player.stop_login = true;
    player.alarm[_player::fetch_time_out] = alarm_off;
    scpGetUserConfirm({.title = "error",
                       .body = "connection_lost_login",
                       .yes_text = std::move(button_key),
                       .on_yes = [] { perform_event<_login>(_login::logout); },
                       .isAcknowledge = true});
}

} // namespace

void take_unlock_counters(_player& player, const UnlockCountersAnswer& answer)
{
    // Unlike is_local_save_newer, this also holds when LastOnlineSave is 0 and the device has
    // saved. With equal times the server's counters are taken.
    if (player.LastSave > player.LastOnlineSave) return scp_upload_mg_unlock_progress();
    change_unlock_progress(player.player_data_xml, [&](UnlockProgress& progress) {
        for (const auto& [key, plays] : answer.plays) {
            // Unless the answer is marked as held, it only fills gaps: a key that has 3 plays here
            // keeps them, and a missing key takes the server's number. Keys that the answer does
            // not name stay in either case.
            if (!answer.held && progress.plays.contains(key)) continue;
            progress.plays[key] = plays;
        }
    });
}

void _player::adopt_server_copy(const ServerPlayerData& copy)
{
    // What other players did is known best by the server, whichever copy is newer.
    take_social_data(*this, copy);
    iNameHint = copy.iNameHint;

    // Covers what is_local_save_newer leaves out: the device has saved, no online save is known,
    // and the server still has the default town. Without this the default town would replace the
    // one built here.
    const bool server_never_got_town = LastOnlineSave == 0 && LastSave != 0 && copy.dTown == defaultTown;
    if (is_local_save_newer(*this) || server_never_got_town) {
        // The save time is held back, so that the login fetch still finds this device ahead.
        write_player_save(*this);
        note_offline_play(*this);
        upload_account(iUID, [](bool /*is_complete*/) {}); // Clears that mark when it succeeds.
    } else {
        take_progress(*this, copy);
        // An unreadable town from the server is passed over while its progress is still taken, so
        // the device's town then stands beside the server's level and cash.
        if (!is_lost_town(copy.dTown)) take_town(*this, copy);
        // Lifts an older save time to the online one, 400 and 700 giving 700, so that the device
        // does not look behind the copy it has just taken.
        LastSave = std::max(LastSave, LastOnlineSave);
        save_player(*this);
    }
}

void recover_lost_town(_player& player, const ServerPlayerData& copy)
{
    // Acts only when the device's town is lost and the server's is not. Level, cash and the other
    // progress stay the device's own.
    if (!is_lost_town(player.dTown) || is_lost_town(copy.dTown)) return;
    take_town(player, copy);
    write_player_save(player);
}

void speak_account_language(const _player& player)
{
    // An empty result leaves the language in force as it is.
    const std::string language = player.c_lang == "lang" ? device().language() : player.c_lang;
    if (!language.empty()) scp_set_lang(language);
}

void start_login_fetch(_player& player)
{
    read_account(player);
    // These accounts send their profile up and fetch no counters. The login's end does not wait
    // for the answer to that upload.
    if (player.upgrade_login || player.new_user) {
        upload_profile(player.iUID, [&player] { return heard_by_player<Acknowledgement>(player); });
        finish_without_fetch(player);
        // Cleared so that a later fetch of the same player is not taken for an upgrade again;
        // new_user is left as it is.
        player.upgrade_login = false;
    } else if (player.i_curent_acc_online && !player.offline_login && is_online() && global().is_login) {
        fetch_minigame_progress(player);
    } else {
        note_offline_play(player);
        finish_without_fetch(player);
    }
    perform_event<_girls>(guides_event::dismiss_all);
}

void count_login_reply(_player& player)
{
    // A reply that comes when the count is already 0 takes it to -1, and the check for 0 below
    // then keeps the ending from running twice.
    --player.response_count;
    // The connection matters only while more replies are due; the last one settles the login even
    // if the device has gone offline since.
    if (player.response_count > 0 && !is_online()) return stop_with_lost_connection(player, "");
    if (player.response_count != 0) return;

    player.alarm[_player::fetch_time_out] = alarm_off;
    player.stop_login = false;
    if (is_local_save_newer(player)) {
        player.user_event(_player::keep_local_save);
    } else {
        save_player(player);
        player.alarm[_player::finish_login] = 1;
    }
    // Reached on both ways out, whichever copy stands, but not while replies are outstanding or
    // after a lost connection.
    for (LevelListener* listener : listeners<LevelListener>()) listener->on_level_known();
}

void give_up_login_fetch(_player& player)
{
    // The count sent along is the number of replies still missing.
    firebase_analytics_event("error_player_timeout", player.response_count);
    forget_http_requests();
    stop_with_lost_connection(player, "retry");
    firebase_perf_stop_trace("Login");
}

void carry_on_with_local_save(_player& player)
{
    // Loading comes first, since the save half a second later would otherwise write what memory
    // holds now. The login ends another half second after that save.
    load_player(player);
    player.event_after(0.5s, _player::save);
    player.event_after(end_of_login_delay, _player::end_of_login);
    Analytics_SendEvent("OfflineProgressSaved");
}

} // namespace wb
