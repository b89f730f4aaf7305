#include "town/interaction/actions/action_handlers.hpp"

#include "core/globals.hpp"
#include "minigames/fwd.hpp"
#include "player/fwd.hpp"
#include "player/pending_rewards.hpp"
#include "player/screens/gui_taxes.hpp"
#include "rewards/fwd.hpp"
#include "screens/tutorial/fwd.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/neighbours.hpp"
#include "ui/dialogs/confirm_request.hpp"

namespace wb {
namespace {

constexpr Vec2 cards_position{screen_centre.x, screen_centre.y + 30};
constexpr int close_cards = 0;

ActionEnd offer_starting_funds(gui_context_box& box)
{
    if (std::exchange(box.startingFundsCalled, true)) return ActionEnd::row;
    scpGetUserConfirm<gui_startingfund>({});
    const std::string screen = global().prol_skip ? "ShowProlSkipStartingFunds" : "ShowStartingFunds";
    Analytics_SendEvent(global().isFirstLaunch ? screen : screen + "NoFirst", as_screen_view);
    return ActionEnd::screen;
}

ActionEnd deal_cards(gui_context_box& box)
{
    perform_event<gui_card_reward>(close_cards);
    if (is_defined<gui_card_reward>()) create<gui_card_reward>(cards_position, layer_reward_gui_elements);
    // TODO(rewards): the new screen takes max_flips, tier and type from data_to_pass (a lone piece beside a "-" sets
    // nothing), its closing callback from callback, and reward_source from source unless that is empty
    box.source.clear();
    return exists<gui_mg_3>() ? ActionEnd::screen : ActionEnd::row;
}

ActionEnd deal_bonus_cards(bool /*daily*/)
{
    // TODO(rewards): a new screen gets daily_reward, or else the tracking_header "NotifBonusReward" and the
    // reward_source "come_back_reward"
    open_screen<gui_card_reward>(cards_position, layer_reward_gui_elements);
    return ActionEnd::row;
}

ActionEnd pay_server_reward(const std::string& message_id)
{
    if (const int flips = pay_pending_reward(message_id); flips > 0)
        scp_delayed_context(context_action::reward_cards, {.data = std::to_string(flips)});
    return ActionEnd::row;
}

ActionEnd celebrate_level()
{
    if (in_tutorial_mode()) perform_event<gui_gameplay_tutorial>(tutorial_event::step_aside);
    return hand_over_to(open_screen<gui_levelup>(screen_centre, layer_reward_gui_elements));
}

} // namespace

std::optional<ActionEnd> run_reward_action(gui_context_box& box, int action)
{
    switch (action) {
    case context_action::taxes: open_tax_report(); return ActionEnd::screen;
    case context_action::starting_funds: return offer_starting_funds(box);
    case context_action::reward_cards: return deal_cards(box);
    case context_action::daily_cards: return deal_bonus_cards(true);
    case context_action::come_back_cards: return deal_bonus_cards(false);
    case context_action::server_reward: return pay_server_reward(box.data_to_pass);
    case context_action::level_up: return celebrate_level();
    case context_action::building_unlocked:
        return hand_over_to(open_screen<gui_building_unlocked>(screen_centre, layer_reward_gui_elements));
    case context_action::achievement:
        // TODO(rewards): its ach_id is data_to_pass
        return hand_over_to(open_screen<gui_ach_reward>());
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
