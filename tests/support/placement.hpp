#pragma once

#include "drive/driver.hpp"

#include <string_view>

namespace wb {

/// From the placement game's opening through its two practice rounds.
void begin_placement(Driver& drive);

/// Presses the play button and waits until the tokens can be tapped.
void open_placement_round(Driver& drive);
/// Taps the oldest token that shows the word and can still be tapped.
void tap_placement_token(Driver& drive, std::string_view word);

/// Plays a round for each letter: "r" is answered rightly and "w" wrongly. "www" ends a test on level 1.
void play_placement(Driver& drive, std::string_view answers);

} // namespace wb
