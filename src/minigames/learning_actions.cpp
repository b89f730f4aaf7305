/*
 * Handles the context actions for learning, the placement game, an incoming challenge and the
 * videos, and lists them in a table at the end, next to two kinds of notification. Learning and
 * placement pass the same two gates: a request for content comes first, then a tutorial that
 * stands at another step. While `b_current_play_eval` is 0, learning passes on to the placement
 * instead of opening the selection.
 */
#include "core/numbers.hpp"
#include "minigames/actions.hpp"
#include "minigames/evaluation/placement.hpp"
#include "minigames/framework/catalogue.hpp"
#include "town/interaction/actions/action_handlers.hpp"

#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "data/packages/_package.hpp"
#include "minigames/fwd.hpp"
#include "multiplayer/challenge/gui_challenge_mg.hpp"
#include "multiplayer/fwd.hpp"
#include "player/_player.hpp"
#include "rewards/notifications/kinds.hpp"
#include "server/http/requests.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/neighbours.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {
namespace {

bool is_held_by_tutorial()
{
    // No tutorial counts as the learn step, so only a tutorial at another step holds the learner
    // back.
    return tutorial_state().value_or(tutorial_step::learn) != tutorial_step::learn;
}

/// The tutorial's last lesson is the learn button.
ActionEnd end_tutorial(ActionEnd end)
{
    // The argument is worked out before the call, so the handler has already opened its screen
    // when the tutorial closes.
    if (in_tutorial_mode() && tutorial_state() == tutorial_step::learn) close_tutorial();
    return end;
}

ActionEnd learn(gui_context_box& box)
{
    if (asks_for_content()) return end_tutorial(ActionEnd::screen);
    // Noted before the tutorial check, so a tap that is held back counts too.
    box.edu_clicked = true;
    if (is_held_by_tutorial()) return ActionEnd::none;
    // `evaluate` closes the tutorial itself, so this way ends without `end_tutorial`.
    if (the<_player>().b_current_play_eval == 0) {
        run_context_action(context_action::evaluation);
        return ActionEnd::none;
    }
    return end_tutorial(slide_in(open_screen<gui_mg_select>()));
}

ActionEnd evaluate(gui_context_box& /*box*/, const PlacementStart& start)
{
    if (asks_for_content()) return end_tutorial(ActionEnd::screen);
    if (is_held_by_tutorial()) return ActionEnd::none;
    // A phone asks here for a speech engine, or recommends a better one. The desktop's voices are built into the game,
    // on either device, so there is nothing to ask for.
    return end_tutorial(hand_over_to(open_placement_game(start.after_skipped_prologue)));
}

ActionEnd answer_challenge(gui_context_box& /*box*/, const MessageId& message)
{
    // A challenge dialog that is already open stays, and the new message is not opened over it.
    if (exists<gui_challenge_mg>()) return ActionEnd::screen;
    const Ref<gui_challenge_mg> dialog = open_incoming_challenge(message);
    return hand_over_to(dialog);
}

} // namespace

PlacementStart PlacementStart::from_text(std::string_view text)
{
    return {zero_or_int(text) > 0};
}

namespace {

std::vector<ActionEntry> learning_actions()
{
    std::vector<ActionEntry> entries{
        opens(context_action::learn, learn, &type_of<gui_mg_select>()),
        opens(context_action::evaluation, evaluate),
        opens(context_action::challenge, answer_challenge),
        opens(context_action::videos,
              [](gui_context_box&) {
                  // The sounds pause only if the screen did open.
                  if (open_screen<gui_video_game>()) pause_all_sounds();
                  return ActionEnd::row;
              }),
    };
    return entries;
}

// Built during static initialisation, so the table may use only what is ready that early.
const ActionFamily learning{learning_actions()};

// The placement and a friend's challenge wait as notifications.
const NotificationKinds learning_news{
    {"mgchallenge", context_action::challenge.number, "challenge", notice(notice_icon::challenge), 0,
     NotificationKind::Data::subject, "", &type_of<gui_challenge_mg>()},
    {"eval", context_action::evaluation.number, "evaluation_needed", notice(notice_icon::test), 9,
     NotificationKind::Data::none, "NotifBonusGameOpen", &type_of<gui_mg_0>()},
};

} // namespace

} // namespace wb
