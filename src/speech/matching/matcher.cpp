/*
 * Judges a heard text against the expected one and rewrites it towards that text.
 * stt_type_1_processing sends a single expected word to match_word and anything else to
 * match_sentence, then adds the length measure to either result. Both repair what was heard with
 * the helpers of word_rules before they compare. Free text is not judged at all: its first
 * alternative is taken as it is.
 */
#include "speech/matching/matcher.hpp"

#include "core/text.hpp"
#include "runtime/values.hpp"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

constexpr const char* wildcard = "*";

Words words_of(const std::string& text)
{
    return scp_split_string(text, " ");
}

std::string letters_of(std::string text)
{
    // Only the ASCII letters stay, so "don't" becomes "dont" and "25" becomes empty.
    std::erase_if(text, [](unsigned char c) { return !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z'); });
    return text;
}

std::string plain(const std::string& text)
{
    return to_lower(letters_of(text));
}

bool has_digit(const std::string& text)
{
    return text.find_first_of("0123456789") != std::string::npos;
}

bool is_within(std::size_t count, std::size_t wanted, double variance)
{
    // 4 words of 5 are 80 percent, which is 20 off and passes from a variance of 20 upwards. With
    // nothing wanted the quotient is infinite or not a number, and the comparison fails.
    return std::abs(100.0 * static_cast<double>(count) / static_cast<double>(wanted) - 100) <= variance;
}

bool is_the_word(const std::string& target, const Words& heard)
{
    // Among several heard words the target itself must occur, case included. Only a lone word is
    // tried further, as a letter's name or as a number: "5" turns into "five".
    if (std::ranges::count(heard, target) > 0) return true;
    if (heard.size() > 1) return false;
    const std::string word = scp_stt_single_char_helper(target, heard).value_or(heard.front());
    return (has_digit(word) ? scp_number_to_word(word) : word) == target;
}

stt_match_result match_word(const std::string& heard_text, const std::string& expected, const MatchContext& context)
{
    if (heard_text.empty()) return {};
    const std::string target = letters_of(expected);
    const Words heard = words_of(heard_text);
    if (is_the_word(target, heard))
        return {.collected_text = target, .is_correct = true, .word_difference_passed = true};

    // The homophones come before the names of marks. If the bank has no link, a heard "," still
    // matches the expected "comma" through the punctuation helper. Only the direct match above
    // also sets word_difference_passed.
    const std::string alike = scp_stt_homophone_helper(context.homophone_bank, target, heard);
    if (plain(alike) == plain(target)) return {alike, true};
    const std::string named = scp_stt_punctuation_helper(target, heard);
    return {named, to_lower(named) == to_lower(target)};
}

std::string without_sentence_marks(std::string text)
{
    // The length is asked before each mark, so a text that has shrunk to a single character keeps
    // it.
    for (const char mark : {'-', '\'', '!', '?'})
        if (char_count(text) > 1) std::erase(text, mark);
    return text;
}

Words wanted_words(const std::string& expected, const std::string& chat_name)
{
    Words wanted = words_of(expected);
    for (std::string& word : wanted) word = plain(word) == plain(chat_name) || has_digit(word) ? wildcard : plain(word);
    return wanted;
}

/// Where one heard word stands for two expected ones, as "alot" or "25" may, it is taken apart.
Words pulled_apart(Words heard, const Words& wanted, bool may_be_a_number, const Xml& bank)
{
    // Taken before the loop changes any word, so that the number is later read from what was
    // really heard.
    const std::string whole = scp_array_to_string(heard, " ");
    bool found_pair = false;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        if (to_lower(heard[i]) == wanted[i]) continue;
        // The caller passes fewer heard words than wanted ones, which keeps wanted[i + 1] in
        // range. For "alot" against "a lot" the bank is asked about the pair, and a space in the
        // answer shows that it was found.
        heard[i] = scp_stt_homophone_helper(bank, wanted[i] + " " + wanted[i + 1], {heard[i]});
        found_pair = found_pair || contains_text(heard[i], " ");
    }
    if (found_pair) return words_of(scp_array_to_string(heard, " "));
    // "25" becomes "twenty five" and so fills two places. Where the expected text has digits
    // itself, the caller forbids this, for there the number is one wildcard.
    return may_be_a_number && has_digit(whole) ? words_of(scp_number_to_word(whole)) : heard;
}

/// Brings the heard word closer to the wanted one, and tells whether they then agree.
bool reconcile(std::string& heard, const std::string& wanted, const Xml& bank)
{
    if (wanted == wildcard || wanted == to_lower(heard)) return true;
    heard = has_digit(heard) ? scp_number_to_word(heard) : scp_stt_homophone_helper(bank, wanted, {plain(heard)});
    // A lone letter may stand for a word that sounds like its name: "b" becomes "bee" when that is
    // wanted.
    if (char_count(heard) == 1 && wanted.size() > 1)
        heard = scp_stt_single_char_helper(wanted, {heard}).value_or(heard);
    return plain(heard) == wanted;
}

std::size_t count_shared(const Words& heard, Words pool)
{
    const std::size_t size = pool.size();
    // Each match leaves the pool, so a repeated word counts only as often as it is wanted: "no no
    // no" shares one word with "no thanks".
    for (const std::string& word : heard)
        if (const auto found = std::ranges::find(pool, word); found != pool.end()) pool.erase(found);
    return size - pool.size();
}

stt_match_result match_sentence(std::string heard_text, std::string expected, const MatchContext& context)
{
    const std::size_t expected_count = words_of(expected).size();
    expected = without_sentence_marks(expected);
    heard_text = without_sentence_marks(heard_text);
    // A heard "stop." becomes "stop period", to line up with an expected text that spells the mark
    // out.
    if (contains_text(to_lower(expected), "period")) heard_text = replace_all(heard_text, ".", " period");

    const Words wanted = wanted_words(expected, context.chat_name);
    Words heard = words_of(heard_text);
    if (heard.size() < wanted.size()) heard = pulled_apart(heard, wanted, !has_digit(expected), context.homophone_bank);

    stt_match_result result{.is_correct = heard.size() == wanted.size()};
    // A miss does not end the loop, because reconcile also rewrites the words, and both the word
    // measure and the collected text use them afterwards. With unequal counts no word is
    // reconciled and the answer counts as wrong so far.
    for (std::size_t i = 0; heard.size() == wanted.size() && i < heard.size(); ++i)
        if (!reconcile(heard[i], wanted[i], context.homophone_bank)) result.is_correct = false;
    result.word_difference_passed =
        context.checks.compare_words_check &&
        is_within(count_shared(heard, wanted), expected_count, context.checks.compare_words_variance);

    result.collected_text =
        result.is_correct ? scp_array_to_string(heard, " ") : scp_stt_punctuation_helper(expected, heard);
    // A last chance for an answer that failed word by word: the collected text may still equal the
    // expected one but for case.
    result.is_correct = result.is_correct || to_lower(result.collected_text) == to_lower(expected);
    return result;
}

} // namespace

stt_match_result stt_type_1_processing(const std::string& heard, const std::string& expected,
                                       const MatchContext& context)
{
    const std::size_t expected_count = words_of(expected).size();
    stt_match_result result =
        expected_count == 1 ? match_word(heard, expected, context) : match_sentence(heard, expected, context);
    result.length_difference_passed = context.checks.length_check &&
                                      is_within(words_of(heard).size(), expected_count, context.checks.length_variance);
    return result;
}

Words split_alternatives(const std::string& heard)
{
    return contains_text(heard, "[]") ? scp_split_string(heard, "[]") : Words{heard};
}

std::string stt_type_2_processing(const std::string& heard)
{
    return split_alternatives(heard).front();
}

} // namespace wb
