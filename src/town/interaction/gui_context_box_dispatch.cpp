#include "town/interaction/gui_context_box.hpp"

#include "core/globals.hpp"
#include "data/_meta.hpp"
#include "minigames/fwd.hpp"
#include "screens/login/fwd.hpp"
#include "screens/social/fwd.hpp"
#include "server/fwd.hpp"
#include "town/interaction/actions/action_handlers.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/hud.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/objects/p_building.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <algorithm>

namespace wb {
namespace {

namespace action = context_action;

constexpr std::array tutorial_actions{action::finish_now_mode, action::close_menu, action::confirm, action::taxes,
                                      action::starting_funds,  action::build,      action::learn,   action::evaluation,
                                      action::reward_cards,    action::level_up};
constexpr std::array server_actions{
    action::chat,    action::alliances, action::social, action::alliance_invitations, action::mission_rewards,
    action::missions};

// TODO(screens/debug): the family of the cheats
constexpr std::array families{run_mode_action,   run_town_action,   run_learning_action,
                              run_reward_action, run_social_action, run_prompt_action};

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
    return exists<gui_new_unap_account, p_gui_user_confirm, gui_mg_select, gui_explore, gui_login_existing>();
}

ActionEnd run(gui_context_box& box, int action)
{
    for (const auto family : families) {
        if (const std::optional<ActionEnd> end = family(box, action)) return *end;
    }
    return ActionEnd::row;
}

} // namespace

bool gui_context_box::would_run(int action) const
{
    return !tutorial_forbids(action) && !exists<gui_connection_hints>() && !needs_latency_warning(action) &&
           !is_held_up_by_screen();
}

bool gui_context_box::needs_latency_warning(int action) const
{
    return global().high_latency && global().high_latency_warning && !latency_warning_showed &&
           is_among(server_actions, action);
}

void gui_context_box::dispatch()
{
    if (tutorial_forbids(action_id)) return;
    if (exists<gui_connection_hints>()) {
        // Cards have been earned, so they wait where anything else is dropped.
        if (action_id != action::reward_cards) return;
        after(cards_retry_delay, [round = ContextArguments{data_to_pass, callback, source}] {
            scp_delayed_context(action::reward_cards, round);
        });
        return;
    }
    if (warns_of_latency()) return;
    latency_warning_showed = false;
    global().g_current_obj = calling_object;
    if (is_held_up_by_screen()) return;

    // Any other action forgets the building that is being carried, and would leave its cells free.
    if (move_mode && action_id != action::confirm && action_id != action::cancel_mode) put_down_building(*this);
    if (const ActionEnd end = run(*this, action_id); end != ActionEnd::none) end_action(end);
}

bool gui_context_box::warns_of_latency()
{
    if (!needs_latency_warning(action_id)) return false;

    const bool blocked = the<_meta>().high_latency_block;
    const auto dialog = scpGetUserConfirm<gui_poor_internet_warning>(
                            {.t__ = this,
                             .title = "alert",
                             .body = blocked ? "poor_connection_try" : "poor_connection_continue",
                             .yes_event_user = blocked ? forget_latency_warning : run_held_action,
                             .no_event_user = forget_latency_warning,
                             .isAcknowledge = blocked})
                            .as<p_gui_user_confirm>();
    if (dialog && !blocked) {
        latency_warning_showed = true;
        dialog->show_message_again_option = true;
        dialog->pType = p_gui_user_confirm::latency_warning;
    }
    return true;
}

void gui_context_box::end_action(ActionEnd end)
{
    clear_selected_building();
    user_event(remove_row);
    action_id = action::none;
    calling_object = {};
    callback = {};
    origin_cell = {};
    demo_type = 0;
    speed_up = upgrade = is_busy = false;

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
