#pragma once

#include <string>

namespace wb {

/// The link that comes with the learner's friend code, kept for one login: `feature_state<FriendCodeLink>()` of
/// `_player`. The server sends it with the code.
struct FriendCodeLink {
    std::string fc_share_link;
};

} // namespace wb
