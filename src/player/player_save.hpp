#pragma once

#include "player/fwd.hpp"

// player_save_<uid>.xml. Others load and save through the player's events.

namespace wb {

/// Opens the save of `iUID`, or a copy of the template, and fills the player's fields from it.
void load_player(_player& player);

/// Writes the file and the account's keys. Nothing before the first load.
void write_player_save(_player& player);

/// The same, and tells the server the time of the save.
void save_player(_player& player);

/// Gives a save of an older version the elements that the template has gained since.
void upgrade_save_format(_player& player);

} // namespace wb
