/*
 * Turns seconds into points and points into stars, and prepares question texts and the score
 * label, without any state.
 */
#include "minigames/sentences/grammar/grammar_rules.hpp"

#include "core/text.hpp"
#include "runtime/values.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace wb::grammar {

namespace {

constexpr std::string_view gap_marker = "&amp;&amp;BLANK&amp;&amp;";
constexpr int points_per_star = 49;

} // namespace

int answer_points(int seconds_left, bool is_bonus)
{
    // With 7 seconds left, 25 - 2 * 3 gives 19, or 38 for the bonus.
    const int points = std::max(0, initial_score - score_offset * (timer_round - seconds_left));
    return is_bonus ? points * bonus_multiplier : points;
}

int stars_for(int points)
{
    // Rounds up: 49 points give 1 star, 50 give 2; zero still gives 1.
    return std::clamp((points + points_per_star - 1) / points_per_star, 1, 5);
}

std::string with_gap(std::string_view sentence)
{
    return replace_all(sentence, gap_marker, "__");
}

std::vector<std::string> split_choices(std::string_view choices)
{
    return split_pieces(choices, ",");
}

std::string score_label(int points)
{
    return fmt::format("{:03}/{}", std::max(points, 0), max_score);
}

} // namespace wb::grammar
