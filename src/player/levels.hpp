#pragma once

#include "player/player_fields.hpp"

#include <string>

namespace wb {

/// The experience at which a level begins and ends, and its title.
struct LevelRange {
    double start = 0;
    double end = 0;
    std::string rank_name;
    std::string rank_description;
};

/// Past the end of the table, every level is as long as the last one in it.
LevelRange level_range(int level);

/// What the table says; 0 for a level it lacks.
double get_start_xp_for_level(int level);

/// Sets the level with its range and title, and nothing else.
void set_level(PlayerWallet& wallet, int level);

} // namespace wb
