#include "multiplayer/bot_rules.hpp"

#include <algorithm>
#include <array>

namespace wb::bot {

namespace {

// By level, from 1 to 5.
constexpr std::array reaction_bounds{10.0, 8.0, 6.0, 4.0, 3.0};
constexpr std::array wrong_chances{0.75, 0.6, 0.4, 0.25, 0.15};
constexpr std::array level_up_plays{4, 7, 10, 13};
constexpr int plays_for_the_top = 13;

bool known(int level)
{
    return level >= lowest_level && level <= highest_level;
}

} // namespace

int level_for(int placement_level, int times_played)
{
    int level = known(placement_level) ? placement_level : lowest_level;
    if (std::ranges::find(level_up_plays, times_played) != level_up_plays.end())
        level = std::min(level + 1, highest_level);
    else if (times_played > plays_for_the_top)
        level = highest_level;
    return level;
}

double slowest_reaction(int level)
{
    return reaction_bounds[known(level) ? level - 1 : 0];
}

double wrong_chance(int level)
{
    return wrong_chances[known(level) ? level - 1 : 0];
}

int first_entry(const std::vector<bool>& right, bool want_right)
{
    const auto found = std::ranges::find(right, want_right);
    return found == right.end() ? -1 : static_cast<int>(found - right.begin());
}

} // namespace wb::bot
