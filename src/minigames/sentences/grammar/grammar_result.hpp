#pragma once

#include "minigames/framework/result/minigame_result.hpp"

#include <string>
#include <vector>

namespace wb {

/// What the grammar game shows: the word picked for each question beside the right one.
struct GrammarResult {
    int max_rnd = 0, question_rnd = 0, bonus_rnd = 0;
    std::vector<std::string> l_word, q_answer;
    std::vector<int> l_iscorrect;
};

} // namespace wb
