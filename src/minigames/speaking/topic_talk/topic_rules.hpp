#pragma once

#include <string_view>

namespace wb {

// How the topic game grades its two parts. Both are pure, so that the tables can be tested apart from the game.

/// The learner's marks against the answer key, both "1-0-1-0-0": how many agree. A part one passes only with all
/// five; a key of another length is walked as it is, and a mark that is missing agrees with nothing.
int count_right_marks(std::string_view key, std::string_view marks);

/// The words of free speech: pieces between blanks that hold a letter or a digit. Blanks, doubled or not, are no
/// words.
int count_words(std::string_view speech);

/// What part two earns for its words and pauses.
struct PartTwoGrade {
    int correct = 5; ///< Word points, 0 to 5.
    int wrong = 0;   ///< Pause points, 0 to 5.
    int stars = 0;
    bool has_feedback = false;
    bool about_pauses = false; ///< The feedback is about pauses rather than about saying more.
};

/// `level` is the CEFR level of the topic: at levels 1 and 2 every talk counts as perfect.
PartTwoGrade grade_speech(int words, int pauses, int word_goal, int level);

} // namespace wb
