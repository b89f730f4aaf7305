/*
 * Cuts a dictionary into pairs of word and phones and keeps them in two orders, one for each
 * direction of search. The constructor does the parsing and sorting; the queries after it change
 * nothing. Words that sound alike take two steps: from a word to its phones in one list, then from
 * those phones to words in the other. The entries are views into the stored text, which must stay
 * unchanged while they are used.
 */
#include "platform/speech/neural/pronunciations.hpp"

#include <algorithm>
#include <cctype>

namespace wb {
namespace {

// Counts the word asked about, so at most seven others join it.
constexpr std::size_t most_alike = 8;

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

} // namespace

Pronunciations::Pronunciations(std::string dictionary) : text(std::move(dictionary))
{
    std::string_view rest = text;
    while (!rest.empty()) {
        // A last line without a newline runs to the end of the text, and the clamp below keeps the
        // step past it inside.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = trimmed(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const std::size_t space = line.find_first_of(" \t");
        if (line.empty() || space == std::string_view::npos) continue;
        std::string_view word = line.substr(0, space);
        word = word.substr(0, word.find('(')); // "word(2)" is a second way of saying "word".
        by_word.push_back({word, trimmed(line.substr(space))});
    }
    by_phones = by_word;
    // Stable, so the ways of saying one word stay in the dictionary's order.
    std::ranges::stable_sort(by_word, {}, &Entry::word);
    std::ranges::stable_sort(by_phones, {}, &Entry::phones);
}

std::vector<std::string_view> Pronunciations::phones_of(std::string_view word) const
{
    std::vector<std::string_view> ways;
    for (auto [at, end] = std::ranges::equal_range(by_word, word, {}, &Entry::word); at != end; ++at)
        ways.push_back(at->phones);
    return ways;
}

bool Pronunciations::knows(std::string_view word) const
{
    return std::ranges::binary_search(by_word, word, {}, &Entry::word);
}

std::vector<std::string> Pronunciations::sounding_like(std::string_view word) const
{
    std::vector<std::string> alike{std::string(word)};
    for (const std::string_view phones : phones_of(word))
        for (auto [at, end] = std::ranges::equal_range(by_phones, phones, {}, &Entry::phones); at != end; ++at) {
            const bool plain =
                std::ranges::all_of(at->word, [](unsigned char c) { return std::isalpha(c) || c == '\''; });
            // The word itself comes up again under its own phones, and another may share two of
            // its ways.
            if (plain && alike.size() < most_alike && std::ranges::find(alike, at->word) == alike.end())
                alike.emplace_back(at->word);
        }
    return alike;
}

bool Pronunciations::sound_alike(std::string_view a, std::string_view b) const
{
    // Holds for a word the dictionary lacks, which has no phones to compare.
    if (a == b) return true;
    const std::vector<std::string_view> others = phones_of(b);
    return std::ranges::any_of(phones_of(a),
                               [&](std::string_view way) { return std::ranges::find(others, way) != others.end(); });
}

} // namespace wb
