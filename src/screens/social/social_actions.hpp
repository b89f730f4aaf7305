#pragma once

#include "town/interaction/context_actions.hpp"

// The actions that show other players, their news, alliances and missions.
namespace wb {

/// The page of the profile to open; 0 for the first.
using ProfileView = Count;

namespace context_action {
inline constexpr ContextAction<> chat{55}, new_visitor{71}, new_follower{72}, friend_request{73}, alliances{85},
    social{144}, alliance_invitations{145}, mission_rewards{146}, missions{147};
inline constexpr ContextAction<MessageId> message{74}, friend_code_reward{80};
inline constexpr ContextAction<ProfileView> profile{83};
} // namespace context_action

} // namespace wb
