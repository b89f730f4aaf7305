/*
 * Ties each reward and notice action to the code that runs it. The `rewards` table pairs a context
 * action with a handler, which gets the context box and, where the action carries one, a parsed
 * value such as a card order or a count. A handler returns an ActionEnd to say how the action
 * ended. Some open a screen directly, while a server reward pays first and queues its card flips
 * as a further context action.
 */
#include "town/interaction/actions/action_handlers.hpp"

#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "minigames/fwd.hpp"
#include "player/fwd.hpp"
#include "player/pending_rewards.hpp"
#include "player/screens/gui_taxes.hpp"
#include "rewards/fwd.hpp"
#include "rewards/rewards.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/screens_above.hpp"
#include "ui/dialogs/confirm_request.hpp"

namespace wb {
namespace {

ActionEnd offer_starting_funds(gui_context_box& box)
{
    // The exchange sets the flag and returns its old value, so a second call on the same box
    // neither asks again nor sends the event again.
    if (std::exchange(box.startingFundsCalled, true)) return ActionEnd::row;
    scpGetUserConfirm<gui_startingfund>({});
    // The name has two independent parts: a skipped prologue on a later launch gives
    // "ShowProlSkipStartingFundsNoFirst".
    const std::string screen = global().prol_skip ? "ShowProlSkipStartingFunds" : "ShowStartingFunds";
    Analytics_SendEvent(global().isFirstLaunch ? screen : screen + "NoFirst", as_screen_view);
    return ActionEnd::screen;
}

ActionEnd deal_cards(gui_context_box& /*box*/, const CardOrder& order)
{
    open_card_reward(order);
    // The cards open in either case; only the answer depends on whether the topic talk game
    // exists.
    return topic_talk_game.exists() ? ActionEnd::screen : ActionEnd::row;
}

ActionEnd pay_server_reward(gui_context_box& /*box*/, const MessageId& message)
{
    // The payment happens here and now. Only flips above 0 need a card screen, and their tier and
    // type stay 0, which means any card by chance.
    if (const int flips = pay_pending_reward(message.id); flips > 0)
        scp_delayed_context(context_action::reward_cards, {.round = {.flips = flips}});
    return ActionEnd::row;
}

ActionEnd count_new_likes(gui_context_box& /*box*/, const NewLikes& news)
{
    Analytics_SendEvent("NewLikeAdded");
    // The event above is sent in any case. An empty id, which `from_text` gives for a text it
    // cannot split in two, leaves the panel as it is.
    if (const auto panel = first<gui_playername>(); panel && !news.message_id.empty())
        panel->show_new_likes(news.message_id, news.likes);
    return ActionEnd::row;
}

ActionEnd celebrate_level()
{
    if (in_tutorial_mode()) tutorial_step_aside();
    return hand_over_to(open_screen<gui_levelup>(screen_centre, layer_reward_gui_elements));
}

} // namespace

NewLikes NewLikes::from_text(std::string_view text)
{
    const std::vector<std::string> parts = split_pieces(text, "-");
    // "abc-3" gives the id "abc" and 3 likes; "abc" alone gives an empty id and 0 likes.
    if (parts.size() < 2) return {};
    return {parts[0], zero_or_int(parts[1])};
}

namespace {

namespace action = context_action;

const ActionFamily rewards{
    opens(action::taxes,
          [](gui_context_box&) {
              // The game selection keeps the taxes waiting.
              if (!minigame_selection.exists()) open_tax_report();
              // The answer is the same when the game selection held the report back.
              return ActionEnd::screen;
          }),
    opens(action::starting_funds, offer_starting_funds),
    opens(action::reward_cards, deal_cards),
    opens(action::daily_cards,
          [](gui_context_box&) {
              open_daily_cards();
              return ActionEnd::row;
          }),
    opens(action::come_back_cards,
          [](gui_context_box&) {
              open_come_back_cards();
              return ActionEnd::row;
          }),
    opens(action::server_reward, pay_server_reward),
    opens(action::new_like, count_new_likes),
    opens(action::level_up, [](gui_context_box&) { return celebrate_level(); }),
    opens(action::building_unlocked,
          [](gui_context_box&) {
              return hand_over_to(open_screen<gui_building_unlocked>(screen_centre, layer_reward_gui_elements));
          }),
    opens(action::achievement,
          [](gui_context_box&, const Count& number) {
              open_achievement_reward(number.value);
              return ActionEnd::screen;
          }),
    opens(
        action::server_event,
        [](gui_context_box&, const EventKey& event) {
            open_event_message(event.key);
            return ActionEnd::screen;
        },
        &type_of<gui_event_popup>()),
    opens(action::rate,
          [](gui_context_box&) {
              return hand_over_to(open_screen<gui_rate_popup>({screen_centre.x, 0}));
          }),
    opens(
        action::language_prompt,
        [](gui_context_box&, const Count& streak) {
            open_language_prompt(streak.value);
            return ActionEnd::row;
        },
        &type_of<gui_language_change>()),
};

} // namespace

} // namespace wb
