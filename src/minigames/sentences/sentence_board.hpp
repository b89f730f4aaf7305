#pragma once

#include "runtime/object.hpp"

#include <string_view>

namespace wb {

class btn_parent;

// What the boards of the sentence games share.

/// The learner's card at the upper left of a board: avatar, name, whether the game counts online, and the score.
void draw_player_card(Rect card, bool online, std::string_view score);

/// The choice before a game: a panel with the game's name round the button that plays it alone, which runs the
/// game's `event` with the action `solo_mode`. TODO(multiplayer): the duel button beside it, at 67.5 % of the width.
inline constexpr int solo_mode = 1;
Ref<btn_parent> make_mode_buttons(Object& game, int layer, int event);
void draw_mode_panel(int mg);

} // namespace wb
