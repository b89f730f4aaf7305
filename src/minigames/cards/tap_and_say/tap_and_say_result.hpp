#pragma once

#include "minigames/framework/result/minigame_result.hpp"

#include <string>
#include <vector>

namespace wb {

/// What tap-and-say shows: the words the learner said, right or wrong.
struct TapAndSayResult {
    std::vector<std::string> users_answers;
    std::vector<int> users_answers_booleans;
};

} // namespace wb
