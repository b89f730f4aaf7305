#pragma once

#include "drive/driver.hpp"

namespace wb::bench {

/// The least any frame could cost: one picture the size of the town, and about as many sprites as a heads-up display.
void start_bare_floor();

/// From a fresh start to a placed learner in a town of that many objects, all of it saved.
void settle_in_grown_town(Driver& drive, std::size_t objects);

/// The minigames that are built, by number.
std::vector<int> playable_minigames();

/// Draws every frame, and decodes pictures as the real game does.
DriverOptions with_pixels(DriverOptions options = {});

} // namespace wb::bench
