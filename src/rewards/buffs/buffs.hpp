#pragma once

#include <string_view>

// Starting buffs. A stronger one replaces the running one of its kind, and any other renews it. Durations count tax
// batches; a buff without one is refused, since it would never end. Each call updates the buff bar and the town, and
// saves.
namespace wb {

/// A share of the population; a stronger surge is added to the running one.
void scp_buff_population(double surge, int duration, int card_id);
/// Percentage points.
void scp_buff_happiness(double surge, int duration, int card_id);
void scp_buff_reward(double multiplier, int duration, int card_id);
/// The kind is "reward", "cash", "tax", "xp" or "star".
void scp_give_buff_rewards(std::string_view kind, double multiplier, int duration, int card_id);

} // namespace wb
