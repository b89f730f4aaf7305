#pragma once

#include "runtime/values.hpp"
#include "server/replies/common_replies.hpp"

#include <string>

namespace wb {

/// "getPlayerData.php".
struct PlayerDataReply {
    double iXp = 0;
    int iLevel = 0;
    double iCash = 0;
    double iSpecial1 = 0; ///< Stars.
    double iSpecial2 = 0; ///< Boosts.
    int iTotalLike = 0;
    bool iNameHint = false;
    bool bIsOnline = false;
};

/// "getPlayerCacheData.php". The data itself goes into the player cache.
struct PlayerCacheReply {
    UserId id_pulled = 0; ///< 0 after a reply for several players.
};

/// "setPlayerAvatarIndex.php".
struct AvatarReply {
    int my_avatar_index = 0;
};

/// The placement history.
struct EvaluationReply {
    std::string dEval;
};

} // namespace wb
