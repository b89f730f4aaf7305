/*
 * Plays the game unattended: it signs in to the device's accounts in turn, plays minigames,
 * answers notifications and signs out when the account's time is up. While no run is on, on_step
 * looks for the next account; during a run the tick alarm drives run_tick, which takes a small
 * step and leaves the rest to later ticks. Three flags steer it: command_busy for a minigame under
 * way, notification_busy for a press on its way, notification_hold_rewards for reward cards that
 * may come. Alarms lower them after a delay, so a press that missed can be tried again.
 */
#include "screens/debug/automat/_Automat.hpp"

#include "accounts/_login.hpp"
#include "accounts/registry.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "core/timers.hpp"
#include "data/_meta.hpp"
#include "minigames/actions.hpp"
#include "minigames/conversation/mg_11_results_screen.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/framework/selection/gui_mg_select.hpp"
#include "minigames/framework/selection/gui_mg_unlocked.hpp"
#include "multiplayer/challenge/gui_challenge_mg.hpp"
#include "player/_player.hpp"
#include "player/screens/gui_levelup.hpp"
#include "player/screens/gui_taxes.hpp"
#include "rewards/achievements/gui_ach_reward.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "rewards/events/gui_event_popup.hpp"
#include "rewards/language/gui_language_change.hpp"
#include "rewards/notifications/p_notification_button.hpp"
#include "rewards/rating/gui_rate_popup.hpp"
#include "runtime/finger.hpp"
#include "runtime/log.hpp"
#include "runtime/random.hpp"
#include "screens/debug/developer_tools.hpp"
#include "screens/login/btn_profile_select.hpp"
#include "town/fwd.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/interaction/row/gui_context_tooltip.hpp"
#include "town/interaction/row/object_buttons.hpp"
#include "town/objects/p_building.hpp"
#include "town/tools/panels/gui_building_unlocked.hpp"
#include "town/town.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <tuple>

namespace wb {
namespace {

constexpr const char* script_file = "Automat.xml";

constexpr Seconds i_tt_start = 15s;
constexpr Seconds i_tt_loop = 4s;
constexpr Seconds i_tt_reset_notification = 6s;
constexpr Seconds i_tt_reset_rewards = 6s;
constexpr Seconds i_tt_reset_command = 2s;
constexpr Seconds retry_logout = 15s;
constexpr Seconds tap_notification_after = 3s;
constexpr Seconds tap_button_after = 2s;
constexpr Seconds logout_after = 0.5s;
// In frames, not seconds: jittered adds between 0 and 30 of them to a delay, so repeated actions
// keep no fixed beat.
constexpr int i_dt_min = 0;
constexpr int i_dt_max = 30;

/// The notifications that it answers, by their actions.
constexpr std::array answered_actions{13, 16, 27, 54, 67, 68, 69, 70, 71, 72, 73,
                                      74, 75, 76, 79, 80, 81, 82, 92, 94, 123};

template <class Screen, class Field>
Ref<> button_of(Field Screen::*field)
{
    const auto screen = first<Screen>();
    return screen ? Ref<>((*screen).*field) : Ref<>{};
}

std::string record_path(int index, std::string_view key)
{
    // Record 2 and the key "Plays" give root.accounts.R2.Plays.
    return fmt::format("root.accounts.R{}.{}", index, key);
}

} // namespace

void _Automat::on_create()
{
    if (!developer_tools_allowed()) {
        log_info("Not Automation Build");
        return destroy();
    }
    if (singleton()) return;
    script = xmlFromFile(script_file);
    i_dt = random_int(i_dt_min, i_dt_max);
}

/// The device's accounts, once the registry has been read: the i-th is the account of record i.
void _Automat::read_account_list()
{
    // The registry counts from 1 and the list from 0, so account 1 becomes ls_accounts[0] and goes
    // with record R0.
    for (int index = 1; index <= scp_get_number_of_accounts(); ++index) ls_accounts.push_back(account_uid(index));
    i_accounts = static_cast<int>(ls_accounts.size());
    // With no accounts the list stays empty, and on_step reads it again on the next step.
    if (i_accounts > 0) user_event(next_account);
}

void _Automat::on_destroy()
{
    // The timer was given this object, so it must not outlive it.
    if (!run_timer.empty()) scp_dismiss_timer_by_guid(run_timer);
}

void _Automat::on_user_event(int event)
{
    switch (event) {
    case next_account: return load_next_record();
    case start_run: return start_account_run();
    case reset: return reset_system();
    case end_run: return try_to_end_run();
    }
}

void _Automat::on_alarm(int number)
{
    switch (number) {
    case tick: return run_tick();
    case clear_busy: notification_busy = false; return log_info("Automat - notification_busy set false");
    case clear_hold:
        notification_hold_rewards = false;
        return log_info("Automat - notification_hold_rewards set false");
    case clear_command: command_busy = false; return log_info("Automat - command_busy set false");
    case clear_action: notification_action = -1; return log_info("Automat - notification_action set to -1");
    }
}

void _Automat::on_begin_step()
{
    if (is_running) i_dt = random_int(i_dt_min, i_dt_max);
}

void _Automat::on_step()
{
    if (ls_accounts.empty() && exists<_meta>()) read_account_list();
    if (!is_running) log_in_next_account();
}

void _Automat::on_key_release(Key key)
{
    if (key == Key::f12) user_event(reset);
}

void _Automat::load_next_record()
{
    if (i_accounts == 0) return log_info("Automat has no account to play");
    i_account_index = (i_account_index + 1) % i_accounts;
    s_account_to_load = ls_accounts[i_account_index];
    log_info(fmt::format("Automat Account To Load: {}", s_account_to_load));
    // Reads one number of the record; a key that cannot be read gives the fallback.
    const auto number = [this](std::string_view key, double fallback) {
        const std::string text = xmlGetData(script, record_path(i_account_index, key));
        return is_xmlerror(text) ? fallback : zero_or_value(text);
    };
    const std::string id = xmlGetData(script, record_path(i_account_index, "ID"));
    // A mismatch is only logged: the account still comes from the device and its settings from
    // this record.
    if (id != std::to_string(s_account_to_load))
        log_info(fmt::format("Automat Error! Account Mismatch! {} {}", id, s_account_to_load));
    const std::string games = xmlGetData(script, record_path(i_account_index, "Games"));
    s_games = is_xmlerror(games) ? "" : games;
    games_left = split_pieces(s_games, ",");
    i_smart = static_cast<int>(number("Smart", 1));
    i_delta_plays = static_cast<int>(number("DeltaPlays", 0));
    i_delta_time = number("DeltaTime", 0);
    // Plays 5 with DeltaPlays 3 gives 5 to 8 games; a negative delta counts as 0.
    i_plays = static_cast<int>(number("Plays", 1)) + random_int(0, std::max(0, i_delta_plays));
    // In minutes; a fraction in DeltaTime is cut off, so 2.5 adds 0 to 2.
    i_time = number("Time", 5) + random_int(0, std::max(0, static_cast<int>(i_delta_time)));
    b_use_playagain = number("UsePlayAgain", 0) == 1;
    i_play_again_target = static_cast<int>(number("PlayAgainTarget", 3));
}

/// Waits for the account of the record to stand in its town, and takes it there from the profiles.
void _Automat::log_in_next_account()
{
    if (s_account_to_load == 0) return;
    if (const auto town = first<_town>(); town && town->town_loaded) {
        // The run begins only once the town is loaded and its player is the wanted account; any
        // other player is logged out first.
        if (the<_player>().iUID == s_account_to_load) return user_event(start_run);
        log_info(fmt::format("Automat logout account: {}", the<_player>().iUID));
        perform_event<_login>(_login::logout);
        return;
    }
    const int index = scp_get_account_index_by_uid(s_account_to_load);
    for (btn_profile_select* profile : all<btn_profile_select>()) {
        if (profile->acc_index != index || !profile->btn_loaded || profile->alarm[tick] > 0) continue;
        scp_simulate_mouse_click(Ref<>(profile));
        alarm[clear_busy] = frames_in(i_tt_reset_notification);
        return;
    }
}

void _Automat::start_account_run()
{
    log_info(fmt::format("Automat starting account: {}", s_account_to_load));
    // The reset comes first, so that no flag left from before the run holds up the new one.
    user_event(reset);
    is_running = true;
    ++runs_started;
    alarm[tick] = static_cast<int>((jittered(i_tt_start)).count());
    // i_time is in minutes, so 5 gives 300 s.
    run_timer = scp_register_timer(Seconds(i_time * 60), this, end_run);
}

void _Automat::try_to_end_run()
{
    log_info(fmt::format("Automat logout account: {}", s_account_to_load));
    // A run is not cut off in the middle of a game or an answer; the timer is set again for 15 s
    // until all three flags are down.
    if (notification_busy || notification_hold_rewards || command_busy) {
        log_info("Automat can't logout - will try again.");
        run_timer = scp_register_timer(retry_logout, this, end_run);
        return;
    }
    is_running = false;
    alarm[tick] = alarm_off;
    user_event(reset);
    // These are cleared before next_account, because loading a record writes the play-again
    // settings of the account to come; the other order would wipe them.
    b_use_playagain = false;
    i_play_again_target = 3;
    i_play_again_count = 0;
    user_event(next_account);
    log_info(fmt::format("Automat prepare account: {}", s_account_to_load));
    perform_event<_town>(town_event::save);
    after(logout_after, [] { perform_event<_login>(_login::logout); });
}

void _Automat::reset_system()
{
    // Only the state of the work in hand is cleared. The alarms, is_running and the plays left
    // stay as they are, so F12 during a run drops the current work and the run goes on with the
    // next tick.
    notification_busy = notification_hold_rewards = command_busy = false;
    s_current_game.clear();
    notification_action = -1;
    command_target = {};
    log_info(fmt::format("Automat reset system - account: {}", s_account_to_load));
}

Frames _Automat::jittered(Seconds delay) const
{
    return Frames{frames_in(delay) + i_dt};
}

void _Automat::arm(int countdown, Seconds delay)
{
    // A countdown already running is left alone. Ticks come about every 4 s, so a 6 s countdown
    // started anew on each of them would never run out and its flag would stay up.
    if (alarm[countdown] <= 0) set(countdown, delay);
}

void _Automat::set(int countdown, Seconds delay)
{
    alarm[countdown] = static_cast<int>(jittered(delay).count());
}

void _Automat::tap_later(Seconds delay, Ref<> target)
{
    // The target may be gone by the time of the tap; scp_simulate_mouse_click checks the handle
    // then.
    after(delay, [target] { scp_simulate_mouse_click(target); });
}

void scp_simulate_mouse_click(Ref<> instance)
{
    if (!instance) return log_info("Automat no button to click!");
    log_info(fmt::format("Automat left press {}", instance->type().name));
    if (!tap_with_finger(*instance)) return log_info("Automat target not ready");
    log_info(fmt::format("Automat left release {}", instance->type().name));
}

void _Automat::run_tick()
{
    if (!is_running) return;
    // Set before anything else, since the branches below return early and the loop would otherwise
    // stop at the first of them.
    alarm[tick] = static_cast<int>(jittered(i_tt_loop).count());
    if (!command_busy && exists<gui_card_reward>()) {
        // Cards that came of an answer are turned whatever else is under way.
        notification_hold_rewards = true;
        return scp_automat_rewardscards();
    }
    // With all three flags down nothing is under way, so an open screen is a leftover.
    if (!command_busy && !notification_busy && !notification_hold_rewards && close_open_screen()) return;
    // If it finds one, it raises the hold and busy flags, which sends this same tick past the game
    // branch below to answer_notification.
    if (!command_busy && !notification_busy && !notification_hold_rewards) take_notification();
    if (command_busy) {
        log_info(fmt::format("Automat detecting UI for game: {}", s_current_game));
        // Looked up anew on each tick, as a game's target can come and go between two of them.
        command_target = scp_automat_helper_get_gametarget(current_game());
    }
    if (!notification_hold_rewards && !notification_busy) {
        if (!command_busy) return scp_automat_get_game();
        if (!command_target) {
            log_info(fmt::format("Automat Cleanup Game: {}", s_current_game));
            return scp_automat_helper_command_finish();
        }
        log_info(fmt::format("Automat Running Game: {}", s_current_game));
        return run_player();
    }
    // The player runs even with a flag up, for during a game it is the one that turns reward cards
    // and leaves result screens.
    if (command_busy) {
        log_info("Automat running notification or rewards for command");
        return run_player();
    }
    answer_notification();
}

/// A screen that stayed open after its answer, such as one that opened late, is closed before anything else.
bool _Automat::close_open_screen()
{
    const auto screen = first<p_modal_gui>();
    if (!screen) return false;
    log_info(fmt::format("Automat closing {}", screen->type().name));
    notification_busy = true;
    const Ref<> kind_buttons[] = {button_of(&gui_taxes::b_yes), button_of(&gui_ach_reward::b_yes),
                                  button_of(&gui_building_unlocked::b_yes), button_of(&gui_rate_popup::btn_no),
                                  button_of(&gui_language_change::b_yes)};
    const auto kind = std::ranges::find_if(kind_buttons, [](const Ref<>& button) { return bool(button); });
    if (kind != std::end(kind_buttons))
        tap_later(tap_button_after, *kind);
    else
        after(tap_button_after, [screen] {
            // Checked again after the 2 s: if the screen has closed by then, the back key would
            // act on whatever lies beneath.
            if (screen) press_key_by_hand(Key::back);
        });
    arm(clear_busy, i_tt_reset_notification);
    return true;
}

void _Automat::take_notification()
{
    for (p_notification_button* button : all<p_notification_button>()) {
        if (!button->tweenX || !button->visible) {
            log_info("Automat p_notification_button not ready yet");
            continue;
        }
        if (std::ranges::find(answered_actions, button->action_id) == answered_actions.end()) continue;
        log_info(fmt::format("Automat Answering Notification: {}", button->action_id));
        notification_hold_rewards = true;
        notification_action = button->action_id;
        notification_busy = true;
        // For a pop-up, the tap lands after about 3 s, the next tick comes at about 4 s and finds
        // the screen, and the busy flag falls at about 6 s. Until the screen is there, answering
        // it only arms the countdowns.
        tap_later(tap_notification_after, Ref<>(button));
        return;
    }
}

/// The screen that the taken notification opened, answered by the button that closes it kindly. A screen that keeps
/// no handle on such a button is answered with the back key, as a learner may.
void _Automat::answer_notification()
{
    switch (notification_action) {
    case 13: return scp_automat_popupgui(Ref<>(first<gui_taxes>()), button_of(&gui_taxes::b_yes), false);
    case 16:
        return scp_automat_popupgui(Ref<>(first<p_gui_user_confirm>()), button_of(&p_gui_user_confirm::btn_no), false);
    case 27: return scp_automat_popupgui(Ref<>(first<gui_ach_reward>()), button_of(&gui_ach_reward::b_yes), true);
    case 54:
    // The busy flag is lowered at once: the cards need no button pressed, only taps while the hold
    // is on.
    case 76: notification_busy = false; return scp_automat_rewardscards();
    case 67: return scp_automat_tooltip_action(true);
    case 68: return scp_automat_tooltip_action(false);
    case 69:
        return scp_automat_popupgui(Ref<>(first<gui_building_unlocked>()), button_of(&gui_building_unlocked::b_yes),
                                    false);
    case 70: return scp_automat_popupgui(Ref<>(first<gui_levelup>()), {}, true);
    case 75: return scp_automat_popupgui(Ref<>(first<gui_event_popup>()), {}, false);
    case 79: return scp_automat_popupgui(Ref<>(first<gui_rate_popup>()), button_of(&gui_rate_popup::btn_no), true);
    case 81: return scp_automat_popupgui(Ref<>(first<gui_challenge_mg>()), {}, false);
    case 92:
        return scp_automat_popupgui(Ref<>(first<p_gui_user_confirm>()), button_of(&p_gui_user_confirm::btn_yes), false);
    case 94:
        return scp_automat_popupgui(Ref<>(first<gui_language_change>()), button_of(&gui_language_change::b_yes), false);
    case 123: notification_busy = notification_hold_rewards = false; return;
    // The rest of answered_actions, such as 71 and 80, end here: whichever modal is open gets the
    // back key.
    default: return scp_automat_popupgui(Ref<>(first<p_modal_gui>()), {}, false);
    }
}

void _Automat::scp_automat_popupgui(Ref<> screen, Ref<> button, bool keep_hold)
{
    if (!screen) {
        // Only for pop-ups that keep the hold: with the screen gone and the busy flag down, reward
        // cards may be waiting, and they are turned here.
        if (keep_hold && !notification_busy) scp_automat_rewardscards();
        // Nothing to answer, or no longer: the countdowns let go, and the notification is taken again if it stays.
        arm(clear_busy, i_tt_reset_notification);
        arm(clear_hold, i_tt_reset_rewards);
        return arm(clear_action, i_tt_reset_notification);
    }
    log_info("Automat answering screen");
    if (!notification_busy) return log_info("Automat logic error - can't push button if notification_busy = false");
    if (!keep_hold) notification_hold_rewards = false;
    if (button) {
        log_info(fmt::format("Automat scheduling confirm click on object {}", button->type().name));
        tap_later(tap_button_after, button);
    } else {
        log_info("Automat requested button handle that does not exist - the back key");
        after(tap_button_after, [screen] {
            if (screen) press_key_by_hand(Key::back);
        });
    }
    arm(clear_busy, i_tt_reset_notification);
    // With the hold kept, the action stays set, so later ticks come back to this pop-up until its
    // cards are done.
    if (!notification_hold_rewards && notification_action != -1) arm(clear_action, i_tt_reset_notification);
}

/// The instant-upgrade and build-time rewards put the town in a mode that asks for a building: the one with the most
/// levels left, or the longest job left, is tapped and its price answered yes. With none to take, the reward is
/// turned down, as a learner who has nothing to spend it on would.
void _Automat::scp_automat_tooltip_action(bool instant_upgrade)
{
    const std::string_view label = instant_upgrade ? "instant upgrade" : "time reduction";
    const auto tooltip = first<gui_context_tooltip>();
    if (!tooltip) return log_info(fmt::format("Automat {} Tooltip not exist", label));
    notification_hold_rewards = false;
    const auto answered = [this] {
        arm(clear_busy, i_tt_reset_notification);
        arm(clear_action, i_tt_reset_notification);
    };
    // The second pass: a building has been tapped and its price is being asked.
    if (tooltip->cost_target) {
        log_info(fmt::format("Automat {} - say yes", label));
        answered();
        return tap_later(tap_button_after, Ref<>(first<obj_context_bm_confirm>()));
    }
    p_building* chosen = nullptr;
    int best = 0;
    for (p_building* building : all<p_building>()) {
        // For an upgrade, a building at level 3 of 10 with no job running is worth 7; one with a
        // job is worth 0.
        const bool can_rise = building->building_level < building->building_level_max && building->build_time == 0;
        const int value = instant_upgrade ? (can_rise ? building->building_level_max - building->building_level : 0)
                                          : building->build_time;
        // Strictly greater, so of equals the first is kept and a value of 0 is never chosen.
        if (value > best) std::tie(chosen, best) = std::tuple(building, value);
    }
    if (!chosen) {
        log_info(fmt::format("Automat {} - no building - say no", label));
        const Ref<> decline = first<obj_context_reward_cancel>() ? Ref<>(first<obj_context_reward_cancel>())
                                                                 : Ref<>(first<obj_context_bm_cancel>());
        tap_later(tap_button_after, decline);
        answered();
        // Turning the reward down also sets it to 0 on the player and switches its notification
        // off.
        _player& player = the<_player>();
        if (instant_upgrade)
            player.upgrade_tier = 0;
        else
            player.build_time_red = 0;
        return set_notification_available(instant_upgrade ? "buildinginstupgrade" : "buildtimereward", false);
    }
    log_info(fmt::format("Automat {} - tap {}", label, chosen->type().name));
    // The building may lie under a piece of the interface, which the flag lets the tap through.
    chosen->is_automat_click = true;
    // A tap that the finger could not place is sent to the building as an event. No countdown is
    // armed here, so the busy flag stays up and the next tick returns to look for the price
    // question.
    if (!tap_with_finger(*chosen)) chosen->user_event(p_building::tap);
}

void _Automat::scp_automat_rewardscards()
{
    if (!notification_hold_rewards) return;
    const auto screen = first<gui_card_reward>();
    if (!screen || (screen->is_loading && !screen->closing)) return;
    if (!screen->closing) {
        log_info("Automat flipping a reward card");
        tap_with_finger(screen_centre);
        return;
    }
    log_info("Automat Rewards closing");
    // The hold falls only after about 6 s, and further ticks on the closing screen do not extend
    // that.
    arm(clear_hold, i_tt_reset_rewards);
    if (notification_action != -1) arm(clear_action, i_tt_reset_rewards);
    tap_with_finger(screen_centre);
}

void _Automat::scp_automat_get_game()
{
    if (i_plays <= 0) return log_info("Automat - No more games to play");
    // Refilled once each entry of the list has been drawn, so none comes again before all have had
    // a turn.
    if (games_left.empty()) games_left = split_pieces(s_games, ",");
    if (games_left.empty()) return log_info("Automat - No more games to play");
    // notification_busy stays up for about 6 s, the time the game has to open. Without it, the
    // next tick could find no target yet and take the game for finished.
    command_busy = notification_busy = true;
    --i_plays;
    const auto chosen = games_left.begin() + random_int(0, static_cast<int>(games_left.size()) - 1);
    s_current_game = *chosen;
    games_left.erase(chosen);
    scp_delayed_context(ActionRequest::by_number(to_int(zero_or_value(s_current_game))));
    log_info(fmt::format("Automat found game: {}", s_current_game));
    set(clear_busy, i_tt_reset_notification);
}

/// The result screen: the cards first, then play again or finish.
void _Automat::scp_automat_helper_finishgame()
{
    if (exists<gui_card_reward>()) {
        notification_hold_rewards = true;
        return scp_automat_rewardscards();
    }
    Ref<> screen;
    Ref<> again;
    Ref<> finish;
    if (const auto result = first<gui_mg_result>()) {
        std::tie(screen, again, finish) = std::tuple(result, result->b_again, result->b_finish);
    } else if (const auto talks = first<mg_11_results_screen>()) {
        std::tie(screen, again, finish) = std::tuple(talks, talks->_btn_replay, talks->_btn_finish);
    }
    if (!again || !finish) return log_info("Automat holding for rewards!");
    notification_hold_rewards = false;
    // A press is on its way; should it miss, it is tried again once the busy reset has run.
    if (alarm[clear_busy] > 0) return;
    // Runs once per result screen: it records the game and settles whether to replay, so a
    // repeated press makes the same choice.
    if (screen != left_result) {
        left_result = screen;
        finished_games.push_back(s_current_game);
        log_info("Automat to close game!");
        // With a target of 3, the count goes to 1, 2 and 3 on the first three results and the
        // fourth finishes: four games for one of i_plays.
        replaying = b_use_playagain && i_play_again_count < i_play_again_target;
        if (replaying) {
            ++i_play_again_count;
            log_info(fmt::format("Automat play again C:{} T:{}", i_play_again_count, i_play_again_target));
        }
    }
    notification_busy = true;
    tap_later(tap_button_after, replaying ? again : finish);
    set(clear_busy, i_tt_reset_notification);
}

void _Automat::scp_automat_helper_command_finish()
{
    // No countdown is armed here; command_busy stays up, so the next tick comes back and goes on
    // with whatever is still open.
    if (const auto unlocked = first<gui_mg_unlocked>()) {
        log_info("Automat to decline next mg unlock");
        return tap_later(tap_button_after, unlocked->btn_finish);
    }
    if (const auto selection = first<gui_mg_select>()) {
        tap_later(tap_button_after, selection->b_no);
        return arm(clear_busy, i_tt_reset_notification);
    }
    log_info("Automat finished running  command script");
    // command_busy falls about 2 s later, and only then can another game be chosen.
    arm(clear_command, i_tt_reset_command);
    if (notification_action != -1) arm(clear_action, i_tt_reset_command);
    i_play_again_count = 0;
}

int _Automat::current_game() const
{
    // The script lists action numbers: the action first_minigame becomes game 1, the one after it
    // game 2.
    return to_int(zero_or_value(s_current_game)) - context_action::first_minigame + 1;
}

void _Automat::run_player()
{
    const int game = current_game();
    // Without a target, a result counts as the last one. With a target, the helper decides whether
    // this game ends there, so a result screen in the middle of a game does not stop play.
    const bool final_result = !command_target || scp_automat_helper_result_ends_game(game, *command_target);
    if (exists<gui_card_reward>() || (final_result && exists<gui_mg_result, mg_11_results_screen>()))
        return scp_automat_helper_finishgame();
    if (const auto dialog = first<p_gui_user_confirm>()) {
        if (notification_busy) return log_info("Automat waiting for confirm notification to clear");
        notification_busy = true;
        // A question of the game's own is answered yes; any other, such as whether to leave the town, no.
        tap_later(tap_button_after, command_target ? dialog->btn_yes : dialog->btn_no);
        return arm(clear_busy, i_tt_reset_notification);
    }
    if (notification_busy) return log_info("Automat waiting for input to clear");
    // A false answer leaves the busy flag down, so the next tick tries again.
    if (!command_target || !scp_automat_helper_command_procces(game, *command_target, spoken_to))
        return log_info(fmt::format("Automat target {} not ready", s_current_game));
    notification_busy = true;
    log_info(fmt::format("Automat playing: {}", s_current_game));
    // Busy for about 6 s with ticks about 4 s apart: input goes out on every second tick, roughly
    // 8 s apart.
    arm(clear_busy, i_tt_reset_notification);
}

} // namespace wb
