/*
 * Compares typed text with the word and works out scores, counting in characters from 1, while
 * `TypedWord` keeps its input in upper case and within the word's length.
 */
#include "minigames/speaking/spelling/spelling_rules.hpp"

#include "runtime/values.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr double max_score = 6 * stars_per_word;
constexpr int max_star_reward = 5;

} // namespace

bool scp_mg6_check_char(int position, std::string_view text, std::string_view word)
{
    return substring(text, position - 1, 1) == to_upper(substring(word, position - 1, 1));
}

int scp_mg6_accuracy_count(std::string_view text, std::string_view word)
{
    const int letters = char_count(word);
    int right = 0;
    for (int position = 1; position <= letters; ++position) right += scp_mg6_check_char(position, text, word);
    // Four right of six give 66.7, rounded to 67. An empty word divides by 1 and scores 0.
    return to_int(round_even(100.0 * right / std::max(letters, 1)));
}

int spelling_star_reward(int answer_right, int star_pool)
{
    // Three right words and 20 stars earn 1 + 1.67, rounded to 3, plus 1 makes 4. A perfect game
    // reaches 8 and is cut to 5.
    const double earned = answer_right / 3.0 + star_pool / max_score * max_star_reward;
    return std::clamp(1 + to_int(round_even(earned)), 1, max_star_reward);
}

int TypedWord::length_word() const
{
    return char_count(word);
}

bool TypedWord::is_complete() const
{
    return char_count(input_txt) >= length_word();
}

std::string TypedWord::next_wanted() const
{
    return to_upper(substring(word, char_count(input_txt), 1));
}

bool TypedWord::type(std::string_view character)
{
    if (character == " " || is_complete()) return false;
    while (next_wanted() == " ") append(" ");
    append(character);
    return true;
}

void TypedWord::backspace()
{
    // From "ICE C" this leaves "ICE ", and the loop below then takes the blank too.
    if (!input_txt.empty()) input_txt = substring(input_txt, 0, char_count(input_txt) - 1);
    while (input_txt.ends_with(' ')) input_txt.pop_back();
}

void TypedWord::append(std::string_view character)
{
    if (!is_complete()) input_txt += to_upper(character);
}

} // namespace wb
