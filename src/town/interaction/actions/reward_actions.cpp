/*
 * Opens the windows and card rounds that pay or announce a reward. run_reward_action picks a
 * handler by number, and handlers that need arguments take them from the box, such as the text in
 * data_to_pass. The ActionEnd they return decides whether the default row comes back now or is
 * left to the screen that opened.
 */
#include "town/interaction/actions/action_handlers.hpp"

#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "minigames/fwd.hpp"
#include "player/fwd.hpp"
#include "player/pending_rewards.hpp"
#include "player/screens/gui_taxes.hpp"
#include "rewards/fwd.hpp"
#include "rewards/rewards.hpp"
#include "screens/tutorial/tutorial.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/interaction/neighbours.hpp"
#include "ui/dialogs/confirm_request.hpp"

namespace wb {
namespace {

ActionEnd offer_starting_funds(gui_context_box& box)
{
    // The exchange sets the flag and reads its old value in one step, so the offer opens once per
    // box and later calls just return the row.
    if (std::exchange(box.startingFundsCalled, true)) return ActionEnd::row;
    scpGetUserConfirm<gui_startingfund>({});
    const std::string screen = global().prol_skip ? "ShowProlSkipStartingFunds" : "ShowStartingFunds";
    // After a skipped prologue on a later launch the name is "ShowProlSkipStartingFundsNoFirst".
    Analytics_SendEvent(global().isFirstLaunch ? screen : screen + "NoFirst", as_screen_view);
    return ActionEnd::screen;
}

ActionEnd deal_cards(gui_context_box& box)
{
    // The source is moved out and left empty, so the next round does not inherit it.
    open_card_reward(parse_card_round(box.data_to_pass), box.callback, std::exchange(box.source, {}));
    return exists<gui_mg_3>() ? ActionEnd::screen : ActionEnd::row;
}

ActionEnd pay_server_reward(const std::string& message_id)
{
    // Card flips become an action of their own: 3 flips queue reward_cards with the text "3",
    // which waits while a confirm dialog is open. With 0 flips nothing follows the payment.
    if (const int flips = pay_pending_reward(message_id); flips > 0)
        scp_delayed_context(context_action::reward_cards, {.data = std::to_string(flips)});
    return ActionEnd::row;
}

ActionEnd count_new_likes(gui_context_box& box)
{
    Analytics_SendEvent("NewLikeAdded");
    // "12-3" splits into "12" and "3", so the panel gets "12" and the number 3. With fewer than
    // two pieces nothing is shown. The text is taken out of the box, so it is used once.
    const std::vector<std::string> parts = split_pieces(std::exchange(box.data_to_pass, ""), "-");
    if (const auto panel = first<gui_playername>(); panel && parts.size() >= 2)
        panel->show_new_likes(parts[0], zero_or_int(parts[1]));
    return ActionEnd::row;
}

ActionEnd celebrate_level()
{
    if (in_tutorial_mode()) perform_event<gui_gameplay_tutorial>(tutorial_event::step_aside);
    return hand_over_to(open_screen<gui_levelup>(screen_centre, layer_reward_gui_elements));
}

} // namespace

// An empty result means that the number is none of these, which differs from ActionEnd::none, an
// action that ran and leaves the box as it is.
std::optional<ActionEnd> run_reward_action(gui_context_box& box, int action)
{
    switch (action) {
    case context_action::taxes: open_tax_report(); return ActionEnd::screen;
    case context_action::starting_funds: return offer_starting_funds(box);
    case context_action::reward_cards: return deal_cards(box);
    case context_action::daily_cards: open_daily_cards(); return ActionEnd::row;
    case context_action::come_back_cards: open_come_back_cards(); return ActionEnd::row;
    case context_action::server_reward: return pay_server_reward(box.data_to_pass);
    case context_action::new_like: return count_new_likes(box);
    case context_action::level_up: return celebrate_level();
    case context_action::building_unlocked:
        return hand_over_to(open_screen<gui_building_unlocked>(screen_centre, layer_reward_gui_elements));
    case context_action::achievement: open_achievement_reward(zero_or_int(box.data_to_pass)); return ActionEnd::screen;
    case context_action::server_event:
        // TODO(rewards): its event_tag is data_to_pass, and its m_id the digits of that
        return hand_over_to(open_screen<gui_event_popup>());
    case context_action::rate: return hand_over_to(open_screen<gui_rate_popup>({screen_centre.x, 0}));
    case context_action::language_prompt:
        // TODO(rewards): its streak is data_to_pass, or 1 when that is 0
        open_screen<gui_language_change>();
        return ActionEnd::row;
    default: return {};
    }
}

} // namespace wb
