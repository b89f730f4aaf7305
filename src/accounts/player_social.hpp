#pragma once

#include <string>

namespace wb {

/// Friends, followers and visits. The lists are kept as the server sends them: "[12,345]". The login brings them for
/// the player to keep.
struct PlayerSocial {
    int iTotalLike = 0;
    int iVisitor = 0;
    int iVisits = 0;
    int iFollowing = 0;
    int iFollower = 0;
    int iFriends = 0;
    int iFriendRequestsPending = 0;
    std::string dVisitors;
    std::string dVisited;
    std::string dFollowing;
    std::string dFollowers;
    std::string dFriends;
    std::string dReqs;
};

} // namespace wb
