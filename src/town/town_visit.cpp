/*
 * Takes the learner to another player's town and back. A visit sends three requests, for
 * buildings, colours and plots, and iCallbacks counts their answers while the visit_timeout alarm
 * runs. When the last one is in, the visit is accepted, refused for unsound data, or given up
 * because an answer was missing. Accepting and going home both only set do_finish_visit and
 * return_to_player_town and raise switch_towns later; show_pending_town reads the two flags and
 * reloads the grid. Answers that come after the alarm has stopped are dropped.
 */
#include "accounts/logout.hpp"
#include "core/globals.hpp"
#include "data/_meta.hpp"
#include "player/_player.hpp"
#include "screens/social/fwd.hpp"
#include "server/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/replies/town_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "server/warnings/gui_poor_internet_warning.hpp"
#include "town/fwd.hpp"
#include "town/grid.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/layout_strings.hpp"
#include "town/town.hpp"
#include "town/town_listener.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

namespace wb {

namespace {

// iCallbacks starts at 1, not 0, so the three answers take it to 2, 3 and 4, and only 4 exceeds
// this limit.
constexpr int visit_callbacks = 3;
constexpr Seconds timeout = 15s;

void close_town_panels()
{
    for (Object* panel : Target::all<p_town_gui>().instances()) {
        // Pending calls and tweens are dropped first, so that nothing scheduled earlier acts on
        // the panel while it closes.
        panel->cancel_calls();
        panel->stop_tweens();
        panel->user_event(town_panel_event::close);
    }
}

} // namespace

void _town::step_visit()
{
    // Zero means that no request is out. Any other value makes this step count as an answer that
    // arrived, not as a new visit.
    if (iCallbacks != 0) return count_visit_answer(true);
    if (!warns_of_latency()) request_other_town();
}

bool _town::warns_of_latency()
{
    if (!global().high_latency || !global().high_latency_warning || latency_warning_showed) return false;
    const bool blocked = the<_meta>().high_latency_block;
    // When visits are blocked the flag stays false, so the next attempt warns again. Otherwise it
    // is set before the dialog opens, and the visit event raised by Yes then passes this check and
    // sends the requests.
    latency_warning_showed = !blocked;
    const auto dialog = scpGetUserConfirm<gui_poor_internet_warning>(
                            {.owner = this,
                             .title = "alert",
                             .body = blocked ? "poor_connection_try" : "poor_connection_continue",
                             .on_yes = [this, blocked] { user_event(blocked ? forget_latency_warning : visit); },
                             .on_no = [this] { user_event(forget_latency_warning); },
                             .isAcknowledge = blocked})
                            .as<p_gui_user_confirm>();
    if (dialog && !blocked) {
        dialog->never_show_again = never_show_latency_warning();
    }
    return true;
}

void _town::request_other_town()
{
    Analytics_SendEvent("ExploreVisitOtherCity");
    visit_attempt_failed = false;
    visit_answer_missing = false;
    is_loading_visitor_city = true;
    iCallbacks = 1;
    // The alarm has to be running before an answer can come in, because count_visit_answer ignores
    // answers once it is at zero or below.
    alarm[visit_timeout] = frames_in(timeout);
    scp_create_loading_gui();
    request_save();

    // Cleared so that data from an earlier visit cannot be taken for part of this one.
    dOtherTown = dColors = dPlot = "";
    const std::string own = std::to_string(the<_player>().iUID);
    // Copied now because take_town overwrites iOtherTownUser with the owner in the answer; the
    // later requests must still name the player who was asked for.
    const std::string other = std::to_string(iOtherTownUser);
    const auto take_town = [this](const std::optional<OtherTownAnswer>& answer) {
        if (answer) {
            iOtherTownUser = answer->owner;
            dOtherTown = answer->buildings;
            iOtherTotalLike = answer->total_likes;
            iOtherLikeDecay = answer->like_decay;
        }
        count_visit_answer(answer.has_value());
    };
    const auto take_colours = [this](const std::optional<TownColoursAnswer>& answer) {
        if (answer) dColors = answer->colours;
        count_visit_answer(answer.has_value());
    };
    const auto take_plots = [this](const std::optional<TownPlotsAnswer>& answer) {
        if (answer) dPlot = answer->plots;
        count_visit_answer(answer.has_value());
    };
    after(0.05s, [this, take_town, own, other] {
        scp_http_request(on_answer<OtherTownAnswer>(self(), take_town), "getOtherPlayerTown.php",
                         {{"id", own}, {"oid", other}});
    });
    after(0.1s, [this, take_colours, other] {
        scp_http_request(on_answer<TownColoursAnswer>(self(), take_colours), "getPlayerColors.php", {{"id", other}});
    });
    after(0.15s, [this, take_plots, other] {
        scp_http_request(on_answer<TownPlotsAnswer>(self(), take_plots), "getPlayerPlots.php", {{"id", other}});
    });

    Analytics_SendEvent("ShowCityVisit", as_screen_view);
    close_town_panels();
}

void _town::count_visit_answer(bool arrived)
{
    if (alarm[visit_timeout] <= 0) { // Nobody waits for it any more.
        // A late take_town has just written an owner. At home, with no visit under way, the id
        // goes back to 0.
        if (!global().is_visitor && !is_loading_visitor_city) iOtherTownUser = 0;
        return;
    }
    // A missing answer does not end the visit at once. It is counted like the others, and the
    // decision falls when all three are in.
    if (!arrived) visit_answer_missing = true;
    close_town_panels();
    if (++iCallbacks <= visit_callbacks) return;

    if (visit_answer_missing) return give_up_visit();
    alarm[visit_timeout] = alarm_off;
    latency_warning_showed = false;
    is_sound_town(dOtherTown, dColors, dPlot) ? accept_other_town() : refuse_other_town();
}

void _town::accept_other_town()
{
    if (const auto panel = first<gui_playername>()) panel->show_host(iOtherTownUser, iOtherTotalLike);
    return_to_player_town = false;
    // Read by show_pending_town when switch_towns comes; without it the switch would stop after
    // clearing the loading flag.
    do_finish_visit = true;
    event_after(1s, switch_towns);
}

void _town::refuse_other_town()
{
    // The learner counts as a visitor from here until return_home has run, and both answers of the
    // dialog raise that event.
    become_visitor();
    visit_attempt_failed = true;
    scp_destroy_loading_gui();
    scpGetUserConfirm({.owner = this,
                       .title = "error",
                       .body = "corrupt_data_error",
                       .on_yes = [this] { user_event(return_home); },
                       .on_no = [this] { user_event(return_home); },
                       .isAcknowledge = true,
                       .must_show = true});
}

/// A learner who never left home stays there; one who came from a third town is taken home.
void _town::give_up_visit()
{
    // Logged first, since the id is cleared a few lines down.
    firebase_analytics_event("error_town_timout_visit", std::to_string(iOtherTownUser));
    alarm[visit_timeout] = alarm_off;
    latency_warning_showed = false;
    is_loading_visitor_city = false;
    iCallbacks = 0;
    iOtherTownUser = 0;
    scp_destroy_loading_gui();
    const int answer = global().is_visitor ? return_home : no_event;
    scpGetUserConfirm({.owner = this,
                       .title = "error",
                       .body = "visit_server_timeout",
                       .on_yes = [this, answer] { user_event(answer); },
                       .on_no = [this, answer] { user_event(answer); },
                       .isAcknowledge = true,
                       .must_show = true});
}

void _town::become_visitor()
{
    // Saved while is_visitor still has its former value; in the other order the save would already
    // run as a visitor's.
    save_now();
    global().is_visitor = true;
}

void _town::go_home()
{
    scp_create_loading_gui();
    Analytics_SendEvent("ExploreReturnHomeOK");
    Analytics_SendEvent("VisitReturnHome");
    Analytics_SendEvent("ShowCity", as_screen_view);
    iOtherTownUser = 0;
    iOtherLikeDecay = 0;
    iCallbacks = 0;
    // Home needs no requests: the visited town's data is emptied, and the switch follows in a
    // tenth of a second.
    dOtherTown = dColors = dPlot = "";
    global().visitiee_friend = false;
    if (const auto box = first<gui_context_box>()) box->is_requested = false;
    do_finish_visit = return_to_player_town = true;
    event_after(0.1s, switch_towns);
    close_town_panels();
}

void _town::show_pending_town()
{
    is_loading_visitor_city = false;
    // The exchange uses the flag up, so a second switch event does not reload the town again.
    if (!std::exchange(do_finish_visit, false)) return;
    visit_attempt_failed = false;
    become_visitor();
    // Overrides the true that become_visitor has just set: going home ends as false, a visit as
    // true.
    global().is_visitor = !return_to_player_town;

    _grid& grid = the<_grid>();
    grid.town_grid_loaded = false;
    destroy_all<p_building>();
    // Must precede event_after, or it would cancel the load scheduled on the next line as well.
    grid.cancel_calls();
    grid.event_after(0.25s, _grid::load_town);
    grid.draw_grid = false;

    // The steps are timed around the grid's load at 0.25 s: the row goes at 0.1 s, the camera is
    // freed at 0.3 s and the default row returns at 0.5 s.
    after(0.1s, [] { perform_event<gui_context_box>(context_box_event::remove_row); });
    after(0.3s, [] { perform_event<_room_view_controller>(camera_event::unlock); });
    after(0.5s, [] { perform_event<gui_context_box>(context_box_event::default_row); });
    if (return_to_player_town) after(0.5s, [] { tell_town_listeners(&TownListener::on_back_home); });
}

void visit_town(UserId owner)
{
    _town& town = the<_town>();
    town.iOtherTownUser = owner;
    // Makes step_visit start a new request; a count left from the last visit would be taken as an
    // answer.
    town.iCallbacks = 0;
    town.user_event(_town::visit);
}

void upload_visited_colours()
{
    _town& town = the<_town>();
    town.dColors = scp_make_color_save_string();
    // The form is built now and copied into the delayed call, so a change of town within the 0.15
    // s cannot alter whose colours are sent.
    const QueryFields form{{"id", std::to_string(town.iOtherTownUser)}, {"sp", town.dColors}};
    town.after(0.15s, [form] { scp_http_request_post({}, "setPlayerColors.php", form); });
}

namespace {

const LogoutSteps town_panels_close{{LogoutStep::town_panels, close_town_panels}};

} // namespace

} // namespace wb
