#pragma once

#include "minigames/framework/result/minigame_result.hpp"

#include <string>

namespace wb {

/// What topic speaking shows: after its first part the right answers, after the second the words and the pauses.
struct TopicTalkResult {
    int result_stage = 0; ///< 1 after the first part, which does not count towards an unlock.
    bool has_feedback = false;
    std::string s_correct, s_words, s_errors, s_feedback;
};

} // namespace wb
