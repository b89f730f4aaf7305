#pragma once

#include "runtime/values.hpp"

#include <string>

namespace wb {

/// A town's layout strings: "getPlayerPlots.php", "getPlayerColors.php", and the buildings and their timers.
struct TownReply {
    std::string dTown;
    std::string dColors;
    std::string dPlot;
    std::string dActiveJobs;
    int iActiveJobsCount = 0;
};

/// "getOtherPlayerTown.php".
struct OtherTownReply {
    UserId iOtherTownUser = 0;
    std::string dOtherTown;
    int iOtherTotalLike = 0;
    int iOtherLikeDecay = 0; ///< Hours until the town can be liked again.
};

} // namespace wb
