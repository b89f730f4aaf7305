#pragma once

#include "minigames/framework/result/minigame_result.hpp"

#include <string>
#include <vector>

namespace wb {

/// What memory sequence shows: the rounds reached, and the words picked in each, a page a round.
struct SequenceResult {
    int iRound = 0;
    std::vector<std::vector<std::string>> picked_rows;
};

} // namespace wb
