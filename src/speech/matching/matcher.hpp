#pragma once

#include "speech/matching/word_rules.hpp"

namespace wb {

/// The two partial measures of an answer, each with the difference in percent that it forgives.
struct MatchChecks {
    bool length_check = false;
    double length_variance = 0;
    bool compare_words_check = false;
    double compare_words_variance = 0;
};

/// What the matcher knows besides the two texts.
struct MatchContext {
    MatchChecks checks;
    Xml homophone_bank;
    std::string chat_name; ///< In an expected sentence the learner's own name matches anything.
};

struct stt_match_result {
    std::string collected_text; ///< What was heard, brought as close to the expected text as the rules allow.
    bool is_correct = false;
    bool length_difference_passed = false;
    bool word_difference_passed = false;
};

/// Matches a heard text against the expected one.
stt_match_result stt_type_1_processing(const std::string& heard, const std::string& expected,
                                       const MatchContext& context);

/// The first alternative of free speech.
std::string stt_type_2_processing(const std::string& heard);

/// The recogniser joins its alternatives with "[]". There is always at least one.
Words split_alternatives(const std::string& heard);

} // namespace wb
