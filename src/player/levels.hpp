#pragma once

#include "data/xml/xml.hpp"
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

/// A level that no climb passes, so that a wild figure from the server or a spoiled save does not hold the game up.
inline constexpr int highest_level = 10'000;

/// Past the end of the table, every level is as long as the last one in it.
LevelRange level_range(int level);

/// The experience table of the levels, DB_XP.xml: the game's open one, or the shipped one for a reader without a game.
Xml level_table();

/// The start and end of the level in that table, as level_range gives them without the title.
LevelRange level_span(const Xml& table, int level);

/// The level that the experience has reached, counting up from `level`, which it never lowers: an alliance's level,
/// which its members' games and the server alike work out from this one table. A level below 1 stays while the
/// experience has not passed the first level's start.
int level_reached(const Xml& table, int level, double xp);

/// What the table says; 0 for a level it lacks.
double get_start_xp_for_level(int level);

/// Sets the level with its range and title, and nothing else.
void set_level(PlayerWallet& wallet, int level);

} // namespace wb
