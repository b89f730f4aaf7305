#pragma once

#include "runtime/geometry.hpp"

#include <string_view>

namespace wb {

// What the boards of the sentence games share.

/// The learner's card at the upper left of a board: avatar, name, whether the game counts online, and the score.
void draw_player_card(Rect card, bool online, std::string_view score);

} // namespace wb
