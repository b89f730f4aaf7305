#pragma once

#include "minigames/framework/result/minigame_result.hpp"

#include <string>
#include <vector>

namespace wb {

/// What the picture conveyor shows: the word said for each picture beside the right one.
struct ConveyorResult {
    std::vector<std::string> words, user_picked;
    std::vector<int> user_correct;
};

} // namespace wb
