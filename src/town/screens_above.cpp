/*
 * Defines the header's roles; constinit has them ready before any dynamic initialisation, so
 * start-up code in other files can already use them.
 */
#include "town/screens_above.hpp"

namespace wb {

constinit RoleOf<FriendRequestListener> social_bar;

constinit Role minigame_backdrop, minigame_selection, topic_talk_game, progress_overlay, player_profile_screen,
    social_hub, social_control_button, explore_screen, profile_terminal, row_holding_screens, notification_button,
    notification_controller, local_notification_loop, inbox_poll, challenge_popup, friend_challenge_dialog,
    leaderboard_challenge_button;

} // namespace wb
