#pragma once

#include "minigames/framework/result/minigame_result.hpp"

#include <string>
#include <vector>

namespace wb {

/// What the three-blank sentence game shows: the word picked for each blank beside the right one.
struct ThreeGapsResult {
    int n_of_blanks = 0; ///< In each sentence.
    std::vector<std::string> answer_list, c_answer_list;
    std::vector<int> answer_iscorrect;
};

} // namespace wb
