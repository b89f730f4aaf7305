#pragma once

#include "server/replies/social_replies.hpp"

#include <optional>

namespace wb {

/// Inherited by the town's social controller, which tells the learner what became of the friend request that she sent
/// from a visited town's row: the server's answer, or none when it did not come.
class FriendRequestListener {
public:
    virtual void on_friend_request_answered(const std::optional<FriendRequestAnswer>& answer) = 0;

protected:
    ~FriendRequestListener() = default;
};

} // namespace wb
