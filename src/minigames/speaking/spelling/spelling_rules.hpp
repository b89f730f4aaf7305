#pragma once

#include <string>
#include <string_view>

namespace wb {

inline constexpr int stars_per_word = 10;

/// Whether the text has the word's letter, in upper case, at that position from 1.
bool scp_mg6_check_char(int position, std::string_view text, std::string_view word);

/// The percentage of the word's letters that the text has right.
int scp_mg6_accuracy_count(std::string_view text, std::string_view word);

/// The game's stars, from 1 to 5.
int spelling_star_reward(int answer_right, int star_pool);

/// What the learner has typed of a word. Only letters are typed: a blank comes and goes with the letter after it.
struct TypedWord {
    std::string word;
    std::string input_txt; ///< In upper case.

    int length_word() const;
    bool is_complete() const;

    /// The word's next character, in upper case.
    std::string next_wanted() const;

    /// False when the key is not taken.
    bool type(std::string_view character);
    void backspace();

    /// Appends the character as it is, even a blank.
    void append(std::string_view character);
};

} // namespace wb
