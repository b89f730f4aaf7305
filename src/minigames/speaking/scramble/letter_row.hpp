#pragma once

#include <string>
#include <vector>

namespace wb {

/// A word and the order its letters lie in.
struct LetterRow {
    std::vector<std::string> word;
    std::vector<std::string> a_word;

    int size() const { return static_cast<int>(word.size()); }
    bool is_spelled() const { return a_word == word; }

    /// Where the letter that belongs at `place` lies now: the nearest one at or after it.
    int find_letter_for(int place) const;
};

/// Out of order, unless the letters are all alike.
LetterRow scrambled(std::string_view word);

} // namespace wb
