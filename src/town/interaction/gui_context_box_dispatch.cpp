/*
 * Decides whether the action held in `request` may run, runs it through its entry in the action
 * table and tidies up afterwards. `dispatch` puts the request through the tutorial, connection
 * hints, latency and open-screen checks in turn, and one that fails is dropped, sent again later
 * or held behind a question. What the handler returns then tells `end_action` which row follows,
 * while `ActionEnd::none` leaves the box as it is. `would_run` asks the same checks without
 * changing anything, so a new check belongs in both.
 */
#include "town/interaction/gui_context_box.hpp"

#include "core/globals.hpp"
#include "data/_meta.hpp"
#include "minigames/actions.hpp"
#include "minigames/fwd.hpp"
#include "rewards/rewards.hpp"
#include "runtime/log.hpp"
#include "screens/login/fwd.hpp"
#include "screens/social/fwd.hpp"
#include "screens/social/social_actions.hpp"
#include "server/fwd.hpp"
#include "server/warnings/gui_poor_internet_warning.hpp"
#include "town/interaction/actions/action_handlers.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/hud.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/objects/p_building.hpp"
#include "town/screens_above.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace wb {
namespace {

namespace action = context_action;

// In tutorial mode an action that is not listed here is dropped, so a tutorial step that sends
// another one needs its number added.
constexpr std::array tutorial_actions{
    action::finish_now_mode.number, action::close_menu.number, action::confirm.number, action::taxes.number,
    action::starting_funds.number,  action::build.number,      action::learn.number,   action::evaluation.number,
    action::reward_cards.number,    action::level_up.number};
// The actions that a slow connection puts behind the latency warning.
constexpr std::array server_actions{action::chat.number,
                                    action::alliances.number,
                                    action::social.number,
                                    action::alliance_invitations.number,
                                    action::mission_rewards.number,
                                    action::missions.number};

constexpr Seconds row_delay = 1.2s;
constexpr Seconds notification_delay = 0.2s;
constexpr Seconds cards_retry_delay = 1s;

bool is_among(const auto& actions, int action)
{
    return std::ranges::find(actions, action) != actions.end();
}

bool tutorial_forbids(int action)
{
    return in_tutorial_mode() && !is_among(tutorial_actions, action);
}

bool is_held_up_by_screen()
{
    return exists<p_gui_user_confirm>() || row_holding_screens.exists();
}

// An unknown number ends as `ActionEnd::row`, so the box is still cleared and the default row
// comes back.
ActionEnd run(gui_context_box& box, const ActionRequest& request)
{
    const ActionEntry* entry = find_action(request.number());
    if (!entry) return ActionEnd::row;
    // The arguments travel with their type erased, so it is compared with the type that the entry
    // names before the handler gets them.
    if (request.any_arguments().type() != *entry->arguments) {
        report_fault(fmt::format("context action {} was sent the wrong arguments", request.number()));
        return ActionEnd::row;
    }
    return entry->open(box, request.any_arguments());
}

} // namespace

bool gui_context_box::would_run(int action) const
{
    return !tutorial_forbids(action) && !exists<gui_connection_hints>() && !needs_latency_warning(action) &&
           !is_held_up_by_screen();
}

bool gui_context_box::needs_latency_warning(int action) const
{
    // `latency_warning_showed` lets an action through once its question has been put; without it,
    // the action sent again after a yes would raise the same question.
    return global().high_latency && global().high_latency_warning && !latency_warning_showed &&
           is_among(server_actions, action);
}

bool gui_context_box::is_in_mode() const
{
    return mode != ContextMode::none && !awaits_reward_target();
}

bool gui_context_box::awaits_reward_target() const
{
    return mode == ContextMode::shortening_job || mode == ContextMode::upgrading_at_once;
}

void gui_context_box::dispatch()
{
    const int action = request.number();
    if (tutorial_forbids(action)) return forget_minigame_start(action);
    if (exists<gui_connection_hints>()) {
        // Cards have been earned, so they wait where anything else is dropped.
        if (action != action::reward_cards.number) return forget_minigame_start(action);
        // The closure keeps its own copy, since `request` may hold another action a second later.
        // The copy then faces all the checks again.
        after(cards_retry_delay, [round = request] { scp_delayed_context(round); });
        return;
    }
    if (warns_of_latency()) return;
    // A yes is good for one action: with the flag cleared here, the next server action on a slow
    // connection asks again.
    latency_warning_showed = false;
    if (is_held_up_by_screen()) return forget_minigame_start(action);

    // Any other action forgets the building that is being carried, and would leave its cells free.
    if (is_moving() && !request.is(action::confirm.number) && !request.is(action::cancel_mode.number))
        put_down_building(*this);
    if (const ActionEnd end = run(*this, request); end != ActionEnd::none) end_action(end);
}

bool gui_context_box::warns_of_latency()
{
    if (!needs_latency_warning(request.number())) return false;

    const bool blocked = the<_meta>().high_latency_block;
    const auto dialog =
        scpGetUserConfirm<gui_poor_internet_warning>(
            {.owner = this,
             .title = "alert",
             .body = blocked ? "poor_connection_try" : "poor_connection_continue",
             .on_yes = [this, blocked] { user_event(blocked ? forget_latency_warning : run_held_action); },
             .on_no = [this] { user_event(forget_latency_warning); },
             .isAcknowledge = blocked})
            .as<p_gui_user_confirm>();
    // Set while the question is still open, so that the action passes when a yes sends it again; a
    // no clears it. A blocking notice leaves it unset, as its action is not to be repeated.
    if (dialog && !blocked) {
        latency_warning_showed = true;
        dialog->never_show_again = never_show_latency_warning();
    }
    // The caller stops here without `end_action`, so `request` still holds the action for
    // `run_held_action` to copy.
    return true;
}

void gui_context_box::end_action(ActionEnd end)
{
    clear_selected_building();
    user_event(remove_row);
    request = {};
    selection = {};
    origin_cell = {};
    is_busy = false;
    // The two card modes outlast the action that set them, because the player has yet to tap a
    // building. Whatever completes such a mode has to reset `mode` itself.
    if (!awaits_reward_target()) mode = ContextMode::none;

    // A screen gets no row scheduled from here, whereas a mode and a plain end bring theirs after
    // `row_delay`.
    if (end == ActionEnd::screen) {
        hide_buff_indicators(true);
    } else if (end == ActionEnd::mode) {
        event_after(row_delay, object_row);
    } else {
        hide_buff_indicators(global().prologue_mode);
        event_after(row_delay, default_row);
        after(notification_delay, refresh_notification_buttons);
    }
}

} // namespace wb
