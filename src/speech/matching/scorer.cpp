/*
 * Scores a heard text by rules that run from strict to loose, ignoring case. compareTwoString
 * gives 1 when the expected text is contained, 0 when the syllable counts differ, and otherwise
 * two thirds or one third by closeness. sttAnalyze keeps the best score of its candidates, which
 * is 0 for an empty list.
 */
#include "speech/matching/scorer.hpp"

#include "core/text.hpp"
#include "runtime/values.hpp"

#include <algorithm>
#include <numeric>

namespace wb {
namespace {

/// An edit distance below this share of the expected length counts as close.
constexpr double close_share = 0.6;

std::string lower_without(std::string_view text, std::string_view dropped)
{
    std::string kept = to_lower(text);
    std::erase_if(kept, [dropped](char c) { return contains_text(dropped, {&c, 1}); });
    return kept;
}

bool consonantConsistency(std::string_view a, std::string_view b)
{
    // "bat" and "boat" agree, for both leave "bt".
    return lower_without(a, "aeiou") == lower_without(b, "aeiou");
}

bool startedSameLetter(std::string_view a, std::string_view b)
{
    return !a.empty() && substring(a, 0, 1) == substring(b, 0, 1);
}

Words wordSplitter(std::string_view text)
{
    return split_pieces(to_lower(text), " ");
}

int syllables_in(const std::u32string& word)
{
    // This return also keeps word.size() - 3 below in range.
    if (word.size() <= 3) return 1;
    const auto is_vowel = [&word](std::size_t i) { return std::u32string_view(U"aeiouy").find(word[i]) != word.npos; };
    int count = 0;
    // A run of vowels counts once, at its first letter. "make" has two runs and loses one for its
    // silent e, while "table" keeps both.
    for (std::size_t i = 0; i < word.size(); ++i) count += is_vowel(i) && (i == 0 || !is_vowel(i - 1));
    const bool ends_like_table = word.ends_with(U"le") && !is_vowel(word.size() - 3);
    if (word.ends_with(U'e') && !ends_like_table) --count;
    return std::max(count, 1);
}

} // namespace

int countSylables(std::string_view text)
{
    int count = 0;
    for (const std::string& word : wordSplitter(text)) count += syllables_in(to_utf32(word));
    return count;
}

int levenshteinDistance(std::string_view a, std::string_view b)
{
    const std::u32string to = to_utf32(to_lower(b));
    std::vector<int> row(to.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    // One row is enough: row[i] is the distance from the characters of a read so far to the first
    // i of b, and diagonal saves the value just overwritten. "cat" to "cut" gives 1.
    for (const char32_t character : to_utf32(to_lower(a))) {
        int diagonal = row[0]++;
        for (std::size_t i = 1; i < row.size(); ++i)
            diagonal =
                std::exchange(row[i], std::min({row[i] + 1, row[i - 1] + 1, diagonal + (character != to[i - 1])}));
    }
    return row.back();
}

double compareTwoString(std::string_view expected, std::string_view candidate)
{
    const std::string wanted = lower_without(expected, "\"'.,");
    const std::string heard = lower_without(candidate, "\"'.,");
    // Extra words around the answer do no harm: "the cat sat" scores 1 for "cat". An empty text
    // would be found in anything, so it is excluded.
    if (!wanted.empty() && contains_text(heard, wanted)) return 1;
    if (countSylables(wanted) != countSylables(heard)) return 0;
    // Any one of the three signs will do. "cat" for "bat" has distance 1, below 0.6 * 3 = 1.8, and
    // scores two thirds; "dog" for "cat" shows none of them and scores one third.
    const bool is_close = levenshteinDistance(wanted, heard) < close_share * char_count(wanted) ||
                          consonantConsistency(wanted, heard) || startedSameLetter(wanted, heard);
    return is_close ? 2.0 / 3 : 1.0 / 3;
}

double sttAnalyze(std::string_view expected, const Words& candidates)
{
    double best = 0;
    for (const std::string& candidate : candidates) best = std::max(best, compareTwoString(expected, candidate));
    return best;
}

} // namespace wb
