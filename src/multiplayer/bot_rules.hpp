#pragma once

#include <vector>

namespace wb::bot {

inline constexpr int lowest_level = 1;
inline constexpr int highest_level = 5;

/// The bot's level from the learner's newest placement level (0 for none) and how often the learner has played the
/// game at its first difficulty: the placement gives 1 to 5, and every third play from the fourth on adds one.
int level_for(int placement_level, int times_played);

/// The longest the bot thinks, in seconds; it answers after a random time from 1 s to this.
double slowest_reaction(int level);

/// How likely the bot is to answer wrong.
double wrong_chance(int level);

/// The first entry of `right` (in the order given) that is right when `want_right`, or wrong when not; -1 for none.
int first_entry(const std::vector<bool>& right, bool want_right);

} // namespace wb::bot
