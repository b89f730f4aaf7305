#pragma once

#include "minigames/framework/result/minigame_result.hpp"

#include <string>
#include <vector>

namespace wb {

/// What hear-and-say shows: each word beside what the recogniser heard for it.
struct HearAndSayResult {
    std::vector<std::string> d_word, spoken_word;
};

} // namespace wb
