/*
 * Links a heard word to an expected one that is written differently: by the sound of letters, the
 * names of marks, numbers in words, or a bank of homophones that the caller passes in. The helpers
 * share only constant tables, so they can be called in any order. A link usually yields the wanted
 * text in lower case. Without one, the letter helper returns nothing and the homophone and
 * punctuation helpers fall back on what was heard.
 */
#include "speech/matching/word_rules.hpp"

#include "core/numbers.hpp"
#include "core/text.hpp"
#include "runtime/values.hpp"

#include <algorithm>
#include <map>

namespace wb {
namespace {

/// How A to Z may be written down when they are said.
constexpr std::string_view single_letter_map[] = {"ye,yay,hey",
                                                  "be,bee",
                                                  "see,sea",
                                                  "thee,dee,de",
                                                  "eh,ee,eee",
                                                  "eff,f",
                                                  "jee,gee",
                                                  "edge,hedge,hatch,itch,hi,age",
                                                  "aye,eye",
                                                  "je,jay,joy",
                                                  "kay,ke",
                                                  "el,yell,hell,owl",
                                                  "am,yam,em",
                                                  "yen,en,and",
                                                  "oh,vow,waw",
                                                  "pee,pay,be",
                                                  "queue,you",
                                                  "are,err",
                                                  "as,ass",
                                                  "tee,tea",
                                                  "you",
                                                  "we,wee,vee",
                                                  "double you, double u",
                                                  "axe,ex",
                                                  "why",
                                                  "zee"};

// Keyed by the mark. The names stay in lower case because they are compared with lowered words.
const std::map<std::string, std::string> punctuation_helper{
    {".", "period"},     {",", "comma"},           {"?", "question mark"}, {"!", "exclamation mark"},
    {"'", "apostrophe"}, {"\"", "quotation mark"}, {":", "colon"},         {";", "semicolon"},
    {"-", "hypen"},      {"_", "en dash"}};

// The number itself is the index, so the order must stay and the list must reach 19.
constexpr const char* unit_words[] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                                      "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                                      "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Starts at twenty, hence the n / 10 - 2 below: 42 reads entry 2, "forty".
constexpr const char* tens_words[] = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
constexpr std::int64_t million = 1'000'000;

/// A number from 1 to a million, as it is said inside a larger one.
std::string words_as_part(std::int64_t n)
{
    // A rest of 0 adds no word, so 20 is "twenty" and not "twenty zero".
    const auto and_then = [](std::int64_t rest) { return rest == 0 ? "" : " " + words_as_part(rest); };
    if (n < 20) return unit_words[n];
    if (n < 100) return tens_words[n / 10 - 2] + and_then(n % 10);
    if (n < 1000) return words_as_part(n / 100) + " hundred" + and_then(n % 100);
    // Both halves go through the same function: 25300 is the words of 25, then " thousand", then
    // those of 300, which gives "twenty five thousand three hundred".
    if (n < million) return words_as_part(n / 1000) + " thousand" + and_then(n % 1000);
    return "one million";
}

/// Nothing unless the text is one letter.
Words sound_alikes_of_letter(std::string_view text)
{
    const std::string letter = to_upper(text);
    // The range check guards the table index: "c" is raised to "C" and reads entry 2, "see,sea".
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z') return {};
    return split_pieces(single_letter_map[letter[0] - 'A'], ",");
}

std::optional<std::string> bank_entry(const Xml& bank, const std::string& word)
{
    if (word.empty()) return std::nullopt;
    // The bank is sorted by capital first letter, so "sea" is looked up at root.words_list.S.sea.
    // An empty word has no such letter and was turned away above.
    const std::string entry = xmlGetData(bank, "root.words_list." + to_upper(substring(word, 0, 1)) + "." + word);
    return is_xmlerror(entry) ? std::nullopt : std::optional(entry);
}

bool lists(const std::optional<std::string>& entry, const std::string& word)
{
    // An empty word would be found in every entry, so it is refused.
    return entry && !word.empty() && contains_text(*entry, word);
}

std::string name_of_mark(const std::string& mark)
{
    const auto found = punctuation_helper.find(mark);
    return found == punctuation_helper.end() ? "" : found->second;
}

} // namespace

std::string depunctuate(std::string_view text)
{
    std::string plain(text);
    std::erase_if(plain, [](char c) { return contains_text(".,?!`~';:-", {&c, 1}); });
    return plain;
}

std::string scp_number_to_word(std::string_view value)
{
    const std::int64_t n = zero_or_int64(value);
    // words_as_part has no words beyond a million, so larger numbers give an empty text in both
    // directions.
    if (n > million || n < -million) return "";
    if (n < 0) return "minus " + words_as_part(-n);
    const bool is_round = n == 100 || n == 1000 || n == 100'000 || n == million;
    // Round numbers are said with "a": 100 is "a hundred", but 101 stays "one hundred one".
    // Negative ones have returned already, so -100 is "minus one hundred".
    return is_round ? replace_all(words_as_part(n), "one", "a") : words_as_part(n);
}

std::optional<std::string> scp_stt_single_char_helper(std::string_view expected, const Words& heard)
{
    // The link works both ways. An expected "c" accepts "sea" among any number of heard words,
    // while an expected "sea" accepts "c" only when it was heard alone.
    bool linked = false;
    if (char_count(expected) == 1)
        linked = std::ranges::find_first_of(heard, sound_alikes_of_letter(expected)) != heard.end();
    else if (heard.size() == 1)
        linked = std::ranges::count(sound_alikes_of_letter(heard.front()), expected) > 0;
    return linked ? std::optional(to_lower(expected)) : std::nullopt;
}

std::string scp_stt_homophone_helper(const Xml& homophone_bank, std::string_view target, const Words& heard)
{
    const std::string wanted = to_lower(target);
    const std::optional<std::string> entry = bank_entry(homophone_bank, wanted);
    // An entry for the wanted word decides alone. Only when the bank has none is each heard word's
    // own entry searched for the wanted one.
    for (const std::string& word : heard)
        if (entry ? lists(entry, word) : lists(bank_entry(homophone_bank, word), wanted)) return wanted;
    // Without a link only the first heard word comes back, so callers must compare the result with
    // the target to learn whether it matched.
    if (heard.empty()) return "";
    return heard.front() == "\n" ? "enter" : heard.front();
}

std::string scp_stt_punctuation_helper(std::string_view target, const Words& heard)
{
    const std::string wanted = to_lower(target);
    // First a heard mark for a wanted name: "," for "comma" returns "comma".
    for (const std::string& word : heard)
        if (!wanted.empty() && name_of_mark(word) == wanted) return wanted;
    // Then the reverse, a heard name for a wanted mark. The result is the name and not the mark:
    // "comma" for a wanted ",".
    const std::string name = name_of_mark(wanted);
    for (const std::string& word : heard)
        if (!name.empty() && to_lower(word) == name) return name;
    return scp_array_to_string(heard, " ");
}

} // namespace wb
