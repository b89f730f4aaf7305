#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wb {

/// A pronouncing dictionary, a line for each way of saying a word ("word(2) PHONES" for the second), read once and
/// asked which words sound alike.
class Pronunciations {
public:
    explicit Pronunciations(std::string dictionary);

    bool knows(std::string_view word) const;

    /// The words said just as one of the ways of saying this one, itself first; only itself when it is unknown.
    std::vector<std::string> sounding_like(std::string_view word) const;

    /// Whether one way of saying the one is a way of saying the other.
    bool sound_alike(std::string_view a, std::string_view b) const;

private:
    struct Entry {
        std::string_view word, phones;
    };

    std::vector<std::string_view> phones_of(std::string_view word) const;

    std::string text;
    std::vector<Entry> by_word;   ///< Sorted by word.
    std::vector<Entry> by_phones; ///< Sorted by phones.
};

} // namespace wb
