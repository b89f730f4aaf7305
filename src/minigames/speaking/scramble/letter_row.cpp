/*
 * Shuffles a word's letters and finds the one to bring to a place.
 */
#include "minigames/speaking/scramble/letter_row.hpp"

#include "runtime/random.hpp"
#include "runtime/values.hpp"

#include <algorithm>

namespace wb {

int LetterRow::find_letter_for(int place) const
{
    return static_cast<int>(std::find(a_word.begin() + place, a_word.end(), word[place]) - a_word.begin());
}

LetterRow scrambled(std::string_view word)
{
    LetterRow row{characters(word), characters(word)};
    // A word such as "AAA" has one order only, so shuffling until it differs would never end.
    const bool has_other_order = std::ranges::adjacent_find(row.word, std::not_equal_to()) != row.word.end();
    while (has_other_order && row.is_spelled()) shuffle(row.a_word);
    return row;
}

} // namespace wb
