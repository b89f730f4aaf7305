/*
 * Controls the player's own town while its room is open: it reads the category settings, starts
 * the town and hands events and alarms on to the methods that save, visit, update and leave.
 * Creation sets up the shared state and polling, and destruction takes them down again; a second
 * instance does neither. Events and alarms both lead to request_save(), while leaving the town and
 * ending the game save at once through save_now(). Most steps run as delayed events, so the
 * handlers check the state again when they arrive.
 */
#include "town/town.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_removal.hpp"
#include "accounts/auto_login_state.hpp"
#include "core/_mgc.hpp"
#include "core/diagnostics.hpp"
#include "core/first_hour.hpp"
#include "core/fwd.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/timers.hpp"
#include "data/config.hpp"
#include "multiplayer/fwd.hpp"
#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "player/economy.hpp"
#include "player/fwd.hpp"
#include "rewards/fwd.hpp"
#include "runtime/state.hpp"
#include "screens/social/fwd.hpp"
#include "screens/social/social_actions.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/hud/indicators.hpp"
#include "town/mission_badges.hpp"
#include "town/screens_above.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/fwd.hpp"

namespace wb {

namespace {

constexpr int layer_challenge = -175;

// Reads one category's number from the config, so that name Road looks up
// root.R1.Building_bit.Road.
int category_bits(const std::string& name)
{
    return to_int(config_number("root.R1.Building_bit." + name));
}

} // namespace

void _town::on_create()
{
    // The count includes this instance, so 2 means that a town was there first. The flag is kept
    // because on_destroy() runs for the duplicate too and must not stop the timers and polling of
    // the first.
    is_duplicate = count<_town>() > 1;
    if (is_duplicate) return destroy();

    Analytics_SendEvent("ShowCity", as_screen_view);
    global().is_visitor = false;
    global().visitiee_friend = false;
    inbox_poll.create(0, 0, layer_controllers);

    business_type = category_bits("Business");
    recreation_type = category_bits("Recreation");
    services_type = category_bits("Services");
    residential_type = category_bits("Residential");
    greener_type = category_bits("Greenery");
    road_type = category_bits("Road");
    land_type = category_bits("Land");
    t_expected_landplots = to_int(config_number("root.R1.total_landplots_to_buy"));

    // The town starts five frames later, when creation is long over; the mission buttons do not
    // wait for it.
    event_after(Frames{5}, start);
    make_mission_buttons();
}

void _town::on_destroy()
{
    if (is_duplicate) return;
    scp_dismiss_timers_by_object_id(this);
    inbox_poll.destroy_all();
    // The player object may already be gone when the room or the game is being taken down.
    if (_player* player = first<_player>().get()) {
        player->pause_tax_timer = true;
        player->user_event(_player::stop_tax_timer);
    }
}

void _town::on_user_event(int event)
{
    switch (event) {
    case start: return start_town();
    case open_challenge: return show_challenge();
    case exit_town: return leave();
    case forget_latency_warning: latency_warning_showed = false; return;
    case return_home: return go_home();
    case open_missions:
        if (!is_context_box_busy()) scp_delayed_context_reset(context_action::missions);
        return;
    // Both flags are set before the request, so that it already finds saving allowed and knows
    // that the cooldown brought it.
    case end_cooldown: can_save = called_from_cooldown_reset_event = true; return request_save();
    case visit: return step_visit();
    case switch_towns: return show_pending_town();
    case build_mission_buttons: return make_mission_buttons();
    case update_city: return start_city_update();
    case save: return request_save();
    }
}

void _town::on_alarm(int number)
{
    switch (number) {
    case save_due: return request_save();
    case visit_timeout: return give_up_visit();
    case enable_saving: return allow_saving();
    }
}

// Holds the three alarms still during a pause or after game over by giving back the frame that
// each loses per step: one at 30 goes to 31 and counts down to 30 again. Alarms at 0 or below are
// not running, and raising them could set them off.
void _town::on_begin_step()
{
    if (!global().pause && !global().gameover) return;
    for (const Alarm held : {save_due, visit_timeout, enable_saving}) {
        if (alarm[held] > 0) ++alarm[held];
    }
}

void _town::on_step()
{
    advance_save();
}

void _town::on_key_press(Key key)
{
    if (key == Key::back) ask_about_leaving();
    if (key == Key{'O'} && global().debug) {
        scp_objectinstance_breakdown();
        scp_test_string_pos();
    }
}

void _town::on_room_end()
{
    destroy();
}

void _town::on_game_end()
{
    save_now();
}

// Starts an update of the town's figures, unless this is a visit or an earlier update is still at
// some stage. The ready flag is cleared first, so a result from the last run is not taken for this
// one.
void _town::start_city_update()
{
    if (global().is_visitor || update_stage != 0) return;
    update_ready = false;
    scp_refresh_town_cache(); // The happiness formula reads the category sums.
    scp_update_city(0);
}

// Back asks for confirmation and does not leave by itself. A yes comes back as the exit_town
// event, which calls leave().
void _town::ask_about_leaving()
{
    if (global().is_visitor || disable_open_setting || the<_mgc>().tutorial_mode) return;
    // A window open over the town takes the back key itself.
    if (tutorial_question_shows() ||
        exists<p_window, p_gui_user_confirm, p_loading_gui, gui_context_tooltip, gui_taxes, gui_info_slide_new>())
        return;
    after(Frames{1}, [this] {
        scpGetUserConfirm({.owner = this, .title = "confirm", .body = "exit_town_confirm", .on_yes = [this] {
                               user_event(exit_town);
                           }});
    });
}

// Saves before anything else, while the player is still logged in. Automatic login is switched off
// before the logout, which follows half a second later.
void _town::leave()
{
    save_now();
    scp_delete_empty_guest_account();
    state<AutoLoginState>().should_autologin = false;
    after(0.5s, [] { perform_event<_login>(_login::logout); });
    global().isFirstLaunch = false;
    the<_mgc>().play_first_tutorial = false;
}

void _town::make_mission_buttons()
{
    const std::string& missions = the<_player>().json_user_missions;
    // The mission data may not have arrived yet, so this tries again every second until it has.
    if (missions.empty()) {
        event_after(1s, build_mission_buttons);
        return;
    }
    // The event can come again with buttons already in place, and the old set has to go or they
    // would double.
    destroy_all<btn_active_mission>();
    for (const MissionBadge& badge : mission_badges(read_mission_list(missions).missions)) {
        createButtonParented<btn_active_mission>(badge.position.x, badge.position.y, layer_tax_button,
                                                 {this, open_missions})
            ->mission = badge;
    }
}

// Opens the friend challenge dialog if it was asked for from the favourite games and is not open
// yet. The request flag is cleared at once, so one request opens one dialog.
void _town::show_challenge()
{
    if (!challenge_called_from_fav_games || friend_challenge_dialog.exists()) return;
    challenge_called_from_fav_games = false;
    // The build event waits a frame, so the dialog is fully created before it fills itself in.
    if (const Ref<> dialog = friend_challenge_dialog.create(screen_centre.x, screen_centre.y, layer_challenge))
        dialog->event_after(Frames{1}, challenge_event::build);
    // The icon buttons are dismissed unless the leaderboard's challenge button is there.
    if (!leaderboard_challenge_button.exists()) perform_event<btn_icon_only>(btn_parent::dismiss);
}

} // namespace wb
