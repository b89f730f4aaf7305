/*
 * Stateless rules for sentence text, judging picks, settling a duel's gap and turning points into
 * stars, each result depending on nothing but the arguments and constants.
 */
#include "minigames/sentences/three_gaps/three_gaps_rules.hpp"

#include "core/text.hpp"
#include "runtime/values.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace wb::three_gaps {

namespace {

constexpr std::string_view gap_marker = "&amp;&amp;BLANK&amp;&amp;";
constexpr int points_per_star = 39;

} // namespace

std::string prepare_sentence(std::string_view question)
{
    return replace_all(replace_all(question, gap_marker, blank), "&quot;", "\"");
}

std::vector<std::string> split_words(std::string_view list)
{
    return split_pieces(list, ",");
}

bool fills_gap(std::string_view pick, std::string_view answer)
{
    return to_lower(pick) == to_lower(answer);
}

std::pair<GapEntry, GapEntry> settle_gap(const GapAnswer& own, const GapAnswer& other, std::string_view right_answer)
{
    constexpr std::string_view too_slow = "Too slow!";
    const auto is_right = [&](const GapAnswer& answer) {
        // The verdict alone is not enough: the word must also match this side's right answer, so a
        // claimed 1 with another word counts as wrong.
        return answer.is_correct == 1 && fills_gap(answer.answer, right_answer);
    };
    GapEntry mine{own.answer, is_right(own)}, theirs{other.answer, is_right(other)};
    if (mine.right && theirs.right && own.time_left != other.time_left) {
        // The reference points into the pair returned below. With both right, 2.0 seconds left
        // against 3.5 makes `mine` the slower entry and costs it the point.
        GapEntry& slower = own.time_left < other.time_left ? mine : theirs;
        slower = {std::string(too_slow), false};
    }
    return {mine, theirs};
}

int stars_for(int points)
{
    // Adding 38 rounds the division up: 39 points give 77 / 39 = 1 star and 40 give 78 / 39 = 2.
    // The clamp lifts 0 points to 1 star.
    return std::clamp((points + points_per_star - 1) / points_per_star, 1, 5);
}

std::string score_label(int points)
{
    return fmt::format("{:03}/{}", std::max(points, 0), max_score);
}

std::string category_title(std::string_view name)
{
    return name.empty() ? "Introduction" : replace_all(name, "_", " ");
}

} // namespace wb::three_gaps
