#pragma once

#include "runtime/values.hpp"
#include "server/replies/common_replies.hpp"

#include <optional>
#include <string>

namespace wb {

struct Reply;

/// "getPlayerData.php". A value that the reply lacks is none, so that it never wipes out what the learner has earned.
struct PlayerDataAnswer {
    std::optional<double> iXp;
    std::optional<int> iLevel;
    std::optional<double> iCash;
    std::optional<double> iSpecial1;
    std::optional<int> iTotalLike;
    double iSpecial2 = 0; ///< Within the most boosts there may be.
    bool iNameHint = false;
    bool bIsOnline = false; ///< Whether the player is on the session server; only the duel challenge keeps it.

    static PlayerDataAnswer read(const Reply& reply);

    /// Into the player's fields.
    void copy_to(auto& to) const
    {
        if (iXp) to.iXp = *iXp;
        if (iLevel) to.iLevel = *iLevel;
        if (iCash) to.iCash = *iCash;
        if (iSpecial1) to.iSpecial1 = *iSpecial1;
        if (iTotalLike) to.iTotalLike = *iTotalLike;
        to.iSpecial2 = iSpecial2;
        to.iNameHint = iNameHint;
    }
};

/// "getPlayerCacheData.php". The data itself goes into the player cache.
struct PlayerCacheAnswer {
    UserId id_pulled = 0; ///< 0 after a reply for several players.

    static PlayerCacheAnswer read(const Reply& reply);
};

/// The same, for the windows that still take it as a callback.
struct PlayerCacheReply {
    UserId id_pulled = 0; ///< 0 after a reply for several players.
};

/// The placement history.
struct EvaluationReply {
    std::string dEval;
};

} // namespace wb
