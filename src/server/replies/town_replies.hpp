#pragma once

#include "runtime/values.hpp"

#include <string>

namespace wb {

struct Reply;

/// "getOtherPlayerTown.php": the buildings and likes of the town being visited.
struct OtherTownAnswer {
    UserId owner = 0;
    std::string buildings; ///< "dTown".
    int total_likes = 0;
    int like_decay = 0; ///< Hours until the town can be liked again.

    static OtherTownAnswer read(const Reply& reply);
};

/// "getPlayerPlots.php".
struct TownPlotsAnswer {
    std::string plots; ///< "dPlot".

    static TownPlotsAnswer read(const Reply& reply);
};

/// "getPlayerColors.php". Blank colours of a town that is wanted are the default paint.
struct TownColoursAnswer {
    std::string colours; ///< "dColors".

    static TownColoursAnswer read(const Reply& reply);
};

} // namespace wb
