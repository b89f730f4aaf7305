#pragma once

#include "drive/driver.hpp"
#include "town/cell.hpp"

namespace wb::bench {

/// The grown town of the tests, and beyond its few hundred objects trees and roads in every free cell.
std::string crowded_town(std::size_t objects);

/// From a fresh start to a placed learner in a town of that many objects, all of it saved.
void settle_in_grown_town(Driver& drive, std::size_t objects);

/// A free cell for an object of that size, near the middle of the town.
CellIndex free_cell(int size);

/// The minigames that are built, by number.
std::vector<int> playable_minigames();

/// Draws every frame, and decodes pictures as the real game does.
DriverOptions with_pixels(DriverOptions options = {});

} // namespace wb::bench
