#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb::three_gaps {

// The rules of the three-gap sentences, apart from their screen.

inline constexpr int total_round = 3; ///< Sentences of a game.
inline constexpr int n_of_blanks = 3; ///< Gaps of a sentence.
inline constexpr int words_to_choose = 6;
inline constexpr int score_per_correct_answer = 20;
inline constexpr int max_score = total_round * n_of_blanks * score_per_correct_answer;
inline constexpr int total_answer_chance = 3; ///< Tries for a gap.

/// A gap as the sentence shows it.
inline constexpr std::string_view blank = "__________";

/// The sentence as the learner sees it: each gap marker becomes a blank, and "&quot;" a double quote.
std::string prepare_sentence(std::string_view question);

/// The words of "Choice" or "Answer", split at commas; empty ones are dropped and nothing is trimmed.
std::vector<std::string> split_words(std::string_view list);

/// A pick fills a gap whatever its capitals.
bool fills_gap(std::string_view pick, std::string_view answer);

/// One side's answer to a gap of a duel, as its record carries it.
struct GapAnswer {
    std::string answer;   ///< The word, "Not picked" or "Timed out!".
    int is_correct = 0;   ///< 1 right, 0 wrong or timed out, -1 when the other side took the gap first.
    double time_left = 0; ///< Seconds left at a right pick.
};

/// What a gap of a duel leaves in one side's column of the result.
struct GapEntry {
    std::string answer;
    bool right = false;

    bool operator==(const GapEntry&) const = default;
};

/// How a duel's gap ends, first for `own` and then for `other`: a right pick takes the gap, and of two right picks
/// the one with more time left, the slower being "Too slow!"; two at the same moment both keep it. Every other answer
/// stands as it was given. Both sides hold the same two answers once the gap is over, and each weighs its own against
/// the other's, so that what one side gets for itself the other gets for it.
std::pair<GapEntry, GapEntry> settle_gap(const GapAnswer& own, const GapAnswer& other, std::string_view right_answer);

/// 1 to 5, a star for each 39 points begun.
int stars_for(int points);

/// The score on the player's card: "040/180".
std::string score_label(int points);

/// A category's name as the board shows it, with spaces for underscores.
std::string category_title(std::string_view name);

} // namespace wb::three_gaps
