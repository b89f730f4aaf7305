#pragma once

// Every change of experience, cash, stars and boosts goes through these. They keep the bounds, report to missions,
// tell the server and roll the counters on screen. Only a level-up and the starting funds save by themselves.

namespace wb {

/// Adds experience, with every level-up it causes. A negative amount never lowers the level.
void scp_player_add_xp(double amount);

/// The experience that is this share of the current level; also adds it when `award` is set.
double scp_player_add_xp_percent(double percent, bool award = true);

/// Adds or takes cash, never below 0.
void scp_player_add_cash(double amount, bool upload = true);

/// Adds or takes stars and boosts.
void scp_player_add_special(double stars, double boosts);

/// Whether the learner has the boosts, or else the stars, to finish a building at once.
bool scp_afford_speedup(double star_price);

/// Pays for that, with boosts before stars. False, and nothing taken, when neither suffices.
bool scp_pay_speedup(double star_price);

void scp_give_starting_funds();

void scp_player_save();

} // namespace wb
