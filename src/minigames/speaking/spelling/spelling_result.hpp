#pragma once

#include "minigames/framework/result/minigame_result.hpp"

#include <string>
#include <vector>

namespace wb {

/// What listen-and-spell shows: each word, the learner's first try at it and that try's accuracy. Their average is
/// the result's `total_score`.
struct SpellingResult {
    std::vector<std::string> words, first_answers;
    std::vector<double> accuracy;
};

} // namespace wb
