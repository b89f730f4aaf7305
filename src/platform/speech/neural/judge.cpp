#include "platform/speech/neural/judge.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <utility>

namespace wb {
namespace {

constexpr double impossible = -std::numeric_limits<double>::infinity();

/// A letter said alone is its name, which the model spells as the words that sound like it; "|" between them.
constexpr std::array<std::string_view, 26> letter_names{
    "a|ay",           "b|bee|be",     "c|see|sea",   "d|dee",       "e|ee",     "f|ef|eff",  "g|gee",
    "h|aitch|haitch", "i|eye",        "j|jay",       "k|kay",       "l|el|ell", "m|em",      "n|en",
    "o|oh|owe",       "p|pee|pea",    "q|queue|cue", "r|are|ar|ah", "s|ess",    "t|tee|tea", "u|you",
    "v|vee",          "w|double you", "x|ex",        "y|why",       "z|zed|zee"};

std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

bool is_letter(const std::string& word)
{
    return word.size() == 1 && word[0] >= 'a' && word[0] <= 'z';
}

/// How many letters must change, come or go to turn one word into the other.
std::size_t letter_distance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = std::exchange(row[0], i);
        for (std::size_t j = 1; j <= b.size(); ++j)
            diagonal = std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])}));
    }
    return row.back();
}

/// The ways words may be written: a word alone as any word said alike, a letter as its names.
class Spellings {
public:
    explicit Spellings(const Pronunciations& dictionary) : dictionary(dictionary) {}

    std::vector<std::string> of(const std::vector<std::string>& words) const
    {
        if (words.size() != 1) return {joined(words)};
        return spellings(words.front());
    }

    bool alike(const std::vector<std::string>& a, const std::vector<std::string>& b) const
    {
        if (a.size() == 1 && b.size() == 1 && (is_letter(a[0]) || is_letter(b[0]))) {
            const std::vector<std::string> one = spellings(a[0]);
            const std::vector<std::string> other = spellings(b[0]);
            return std::ranges::any_of(
                one, [&](const std::string& x) { return std::ranges::find(other, x) != other.end(); });
        }
        return a.size() == b.size() && std::ranges::equal(a, b, [&](const std::string& x, const std::string& y) {
                   return dictionary.sound_alike(x, y);
               });
    }

    /// The letter that a word names, "r" for "are", or the word as it is.
    static std::string as_letter(const std::string& word)
    {
        for (std::size_t letter = 0; letter < letter_names.size(); ++letter)
            for (std::string_view names = letter_names[letter]; !names.empty();) {
                const std::size_t bar = std::min(names.find('|'), names.size());
                if (names.substr(0, bar) == word) return std::string(1, static_cast<char>('a' + letter));
                names.remove_prefix(std::min(bar + 1, names.size()));
            }
        return word;
    }

private:
    std::vector<std::string> spellings(const std::string& word) const
    {
        if (!is_letter(word)) return dictionary.sounding_like(word);
        std::vector<std::string> ways;
        std::string_view names = letter_names[static_cast<std::size_t>(word[0] - 'a')];
        for (std::size_t bar = names.find('|'); !names.empty(); bar = names.find('|')) {
            ways.emplace_back(names.substr(0, bar));
            names.remove_prefix(bar == std::string_view::npos ? names.size() : bar + 1);
        }
        return ways;
    }

    const Pronunciations& dictionary;
};

struct Fit {
    double score = impossible;
    std::size_t letters = 0; ///< The length, to the network, of the spelling that fits best.
};

/// The best of the fits of a text's spellings, which begin at `first` among them.
Fit best_of(const Hearing& hearing, const std::vector<std::string>& ways, const std::vector<double>& fits,
            std::size_t first)
{
    Fit best;
    for (std::size_t i = 0; i < ways.size(); ++i)
        if (fits[first + i] > best.score) best = {fits[first + i], hearing.length(ways[i])};
    return best;
}

/// The rivals of the expected words, each with its spellings, laid end to end so that the network is asked of them
/// all at once.
class Rivals {
public:
    Rivals(const Hearing& hearing, const Judge& margins, const Fit& wanted)
        : hearing(hearing), margins(margins), wanted(wanted)
    {
    }

    void add(std::vector<std::string> rival, std::vector<std::string> spellings, bool freely)
    {
        for (std::string& way : spellings) all_ways.push_back(std::move(way));
        first_way.push_back(all_ways.size());
        words.push_back(std::move(rival));
        heard_freely.push_back(freely);
    }

    std::size_t size() const { return words.size(); }
    const std::vector<std::string>& rival(std::size_t r) const { return words[r]; }
    bool is_heard_freely(std::size_t r) const { return heard_freely[r]; }
    const std::vector<std::string>& ways() const { return all_ways; }
    std::vector<std::string> ways_of(std::size_t r) const
    {
        return {all_ways.begin() + static_cast<std::ptrdiff_t>(first_way[r]),
                all_ways.begin() + static_cast<std::ptrdiff_t>(first_way[r + 1])};
    }

    /// For each spelling, the most that a spelling of its rival may give back: a rival's lead is its best spelling's
    /// fit, less what that one gives back, so a spelling need be followed only while it fits better than the best
    /// rival found less this.
    std::vector<double> allowances() const
    {
        std::vector<double> allowed(all_ways.size());
        for (std::size_t r = 0; r < size(); ++r) {
            double most = 0;
            for (std::size_t w = first_way[r]; w < first_way[r + 1]; ++w)
                most = std::max(most, given_back(hearing.length(all_ways[w]), heard_freely[r]));
            std::fill(allowed.begin() + static_cast<std::ptrdiff_t>(first_way[r]),
                      allowed.begin() + static_cast<std::ptrdiff_t>(first_way[r + 1]), most);
        }
        return allowed;
    }

    struct Lead {
        double ahead = impossible; ///< How far it fits better than the expected words, less what it gives back.
        double fit = impossible;
    };
    /// How far a rival leads the expected words, given the fits of its spellings from the `first` of them on.
    Lead lead_of(std::size_t r, const std::vector<double>& fits, std::size_t first) const
    {
        const Fit fit = best_of(hearing, ways_of(r), fits, first);
        if (fit.score == impossible) return {};
        return {fit.score - wanted.score - given_back(fit.letters, heard_freely[r]), fit.score};
    }
    Lead lead_of(std::size_t r, const std::vector<double>& fits) const { return lead_of(r, fits, first_way[r]); }

private:
    /// What a rival's lead gives back for a spelling of that length, and for being heard freely.
    double given_back(std::size_t letters, bool freely) const
    {
        const double extra = static_cast<double>(letters > wanted.letters ? letters - wanted.letters : 0);
        const double fewer = static_cast<double>(wanted.letters > letters ? wanted.letters - letters : 0);
        return margins.lead_per_extra_letter * extra + margins.lead_per_piece_fewer * fewer +
               (freely ? margins.heard_freely_lead : 0);
    }

    const Hearing& hearing;
    const Judge& margins;
    Fit wanted;
    std::vector<std::vector<std::string>> words;
    std::vector<bool> heard_freely; ///< For each rival, whether it is what the network heard by itself.
    std::vector<std::string> all_ways;
    std::vector<std::size_t> first_way{0}; ///< Where each rival's spellings begin, and past the last its end.
};

/// Whether words are written far from the expected ones, as the everyday words that stand in for one in a sentence
/// must be: not the same word spelt otherwise, as a name may be. Figures are a way of writing numbers, and a letter is
/// written in too many ways.
bool is_spelt_far_from(const std::vector<std::string>& words, const std::vector<std::string>& expected)
{
    if (expected.size() == 1 && is_letter(expected.front())) return false;
    const auto letters = [](const std::vector<std::string>& text) {
        std::string kept;
        for (const std::string& word : text)
            std::ranges::copy_if(word, std::back_inserter(kept), [](char c) { return c >= 'a' && c <= 'z'; });
        return kept;
    };
    const std::string heard = letters(words);
    const std::string wanted = letters(expected);
    const bool has_figures = std::ranges::any_of(words, [](const std::string& word) {
        return std::ranges::any_of(word, [](unsigned char c) { return std::isdigit(c) != 0; });
    });
    return !heard.empty() && !has_figures && letter_distance(heard, wanted) > wanted.size() / 3 + 1;
}

/// What the network heard by itself, when the dictionary knows each of its words or, as its margins allow, when it is
/// spelt far from the expected ones; and whether a refusal is named as it.
struct HeardByItself {
    std::vector<std::string> words;
    bool names_refusal = true;
};

HeardByItself heard_by_itself(Hearing& hearing, const Pronunciations& dictionary,
                              const std::vector<std::string>& expected, bool unknown_words_rival)
{
    std::istringstream free(hearing.heard_freely());
    HeardByItself heard{{std::istream_iterator<std::string>(free), {}}};
    if (!std::ranges::all_of(heard.words, [&](const std::string& word) { return dictionary.knows(word); }) &&
        !(unknown_words_rival && is_spelt_far_from(heard.words, expected)))
        heard.words.clear();
    // In place of a letter only a letter names it: a game would take "ah", which names the "r", or "bar", for an "a".
    // A letter's name is the letter; other words leave the name to the rival that leads.
    if (expected.size() == 1 && is_letter(expected.front())) {
        if (heard.words.size() == 1) heard.words.front() = Spellings::as_letter(heard.words.front());
        heard.names_refusal = heard.words.size() == 1 && is_letter(heard.words.front());
    }
    return heard;
}

} // namespace

Judge::Judge(const Pronunciations& dictionary, std::vector<std::string> everyday_words, const Margins& margins)
    : lead(margins.lead), lead_per_extra_letter(margins.lead_per_extra_letter),
      lead_per_piece_fewer(margins.lead_per_piece_fewer), only_alike_everyday(margins.only_alike_everyday),
      heard_freely_lead(margins.heard_freely_lead), heard_unknown_words_rival(margins.heard_unknown_words_rival),
      dictionary(dictionary), everyday(std::move(everyday_words))
{
}

Judgement Judge::judge(Hearing& hearing, const std::vector<std::string>& expected,
                       const std::vector<std::string>& among) const
{
    const Spellings spellings(dictionary);
    const std::vector<std::string> wanted_ways = spellings.of(expected);
    const Fit wanted = best_of(hearing, wanted_ways, hearing.fits(wanted_ways, impossible), 0);
    Judgement judgement;
    judgement.expected_fit = wanted.score;
    judgement.rival_fit = impossible;

    Rivals rivals(hearing, *this, wanted);
    const auto add = [&](std::vector<std::string> rival, bool freely) {
        if (!spellings.alike(rival, expected)) rivals.add(rival, spellings.of(rival), freely);
    };
    for (std::vector<std::string>& rival : rivals_of(expected, among)) add(std::move(rival), false);
    HeardByItself heard = heard_by_itself(hearing, dictionary, expected, heard_unknown_words_rival);
    if (!heard.words.empty()) add(std::move(heard.words), true);
    const bool freely = rivals.size() > 0 && rivals.is_heard_freely(rivals.size() - 1);
    const auto named = [&](std::size_t r, Rivals::Lead by) {
        judgement.rival_fit = by.fit;
        judgement.rival_lead = by.ahead;
        judgement.heard = rivals.rival(r);
    };

    // What it heard by itself costs little more to score, as it was followed to be heard: when it leads by enough,
    // the words are refused and named as it, whatever the other rivals say.
    const double floor = wanted.score + lead;
    if (freely && heard.names_refusal) {
        const std::size_t r = rivals.size() - 1;
        if (const Rivals::Lead by = rivals.lead_of(r, hearing.fits(rivals.ways_of(r), floor), 0); by.ahead > lead) {
            named(r, by);
            return judgement;
        }
    }
    // Every rival's spellings are asked at once; one that can't fit better than the expected words by the lead, or
    // than the best rival reached, is no rival, so the network need not say how far behind it is.
    const std::vector<double> fits = hearing.fits(rivals.ways(), floor, rivals.allowances());
    double rival_lead = impossible;
    for (std::size_t r = 0; r < rivals.size(); ++r)
        if (const Rivals::Lead by = rivals.lead_of(r, fits); by.ahead > rival_lead) named(r, by), rival_lead = by.ahead;
    judgement.rival_lead = wanted.score == impossible ? -impossible : rival_lead;
    judgement.as_expected = judgement.rival_lead <= lead;
    if (judgement.as_expected) judgement.heard = expected;
    // Refused, the words are what the network heard by itself, rather than a rival near the expected ones that a
    // lenient game would take for them.
    else if (freely && heard.names_refusal)
        judgement.heard = rivals.rival(rivals.size() - 1);
    return judgement;
}

std::vector<std::vector<std::string>> Judge::rivals_of(const std::vector<std::string>& expected,
                                                       const std::vector<std::string>& among) const
{
    // In a sentence only the everyday words spelt much like the one they replace stand in for it: each rival of a
    // sentence costs the whole sentence's alignment. So too for a word alone, where the network knows how often words
    // are said, and so favours the common ones.
    std::vector<std::vector<std::string>> rivals{{}};
    for (std::size_t place = 0; place < expected.size(); ++place) {
        std::vector<std::string> instead = everyday;
        if (is_letter(expected[place]))
            for (char letter = 'a'; letter <= 'z'; ++letter) instead.emplace_back(1, letter);
        for (const std::string& word : instead) {
            if ((expected.size() > 1 || only_alike_everyday) &&
                letter_distance(word, expected[place]) > expected[place].size() / 3 + 1)
                continue;
            std::vector<std::string> rival = expected;
            rival[place] = word;
            rivals.push_back(std::move(rival));
        }
        if (expected.size() > 1) {
            std::vector<std::string> shorter = expected;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(place));
            rivals.push_back(std::move(shorter));
        }
    }
    if (expected.size() == 1)
        for (const std::string& word : among)
            if (word != expected.front() && dictionary.knows(word)) rivals.push_back({word});
    return rivals;
}

} // namespace wb
