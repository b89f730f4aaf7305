#pragma once

#include "runtime/role.hpp"
#include "town/interaction/friend_request_listener.hpp"

// The screens and controllers of the floors above the town that the town, the rewards, the duels and the games make
// or ask after. Each is played by the class of its own folder, which the floors below never name.

namespace wb {

extern constinit Role minigame_backdrop;     ///< A minigame is being played.
extern constinit Role minigame_selection;    ///< The list of minigames is open.
extern constinit Role topic_talk_game;       ///< The game of talking about a topic, which takes its rewards itself.
extern constinit Role progress_overlay;      ///< The placement's progress, which a card reward takes away.
extern constinit Role player_profile_screen; ///< Somebody's profile is open.
extern constinit Role social_hub;            ///< The hub of friends and followers is open.
extern constinit RoleOf<FriendRequestListener> social_bar; ///< The town's social controller.
extern constinit Role social_control_button;               ///< The chat button of the default row.
extern constinit Role explore_screen;                      ///< The list of towns to visit.
extern constinit Role profile_terminal;                    ///< The terminal of the learner's profiles.
extern constinit Role row_holding_screens; ///< The screens while which the town's row holds its actions back.
extern constinit Role notification_button; ///< A notification waits on the town's side.
extern constinit Role notification_controller;
extern constinit Role local_notification_loop; ///< The developer's loop of local notifications.
extern constinit Role inbox_poll;              ///< The controller that polls the inbox while the town is up.
extern constinit Role challenge_popup;         ///< The weekly challenge's popup.
extern constinit Role friend_challenge_dialog;
extern constinit Role leaderboard_challenge_button;

} // namespace wb
