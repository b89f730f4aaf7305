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

int stars_for(int points)
{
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
