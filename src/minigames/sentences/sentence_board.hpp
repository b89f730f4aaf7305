#pragma once

#include "multiplayer/pieces/duel_cards.hpp"
#include "runtime/object.hpp"

#include <string_view>

namespace wb {

class btn_parent;

// What the boards of the sentence games share, besides the duel's cards.

/// The choice before a game: a panel with the game's name round the buttons that play it alone (at 32.5 % of the
/// width) and as a duel (at 67.5 %), which run the game's `event` with the action `solo_mode` or `duel_mode`.
inline constexpr int solo_mode = 1;
inline constexpr int duel_mode = 2;
struct ModeButtons {
    Ref<btn_parent> solo;
    Ref<btn_parent> duel;
};
ModeButtons make_mode_buttons(Object& game, int layer, int event, bool with_duel = true);
void draw_mode_panel(int mg);

/// A friend's challenge or an accepted rematch handed the next game its duel: it starts without the choice.
bool opens_as_duel();
/// What a duel game hands back when it goes: the challenge, and the rematch unless an accepted one restarts the game.
void clear_duel_hand_over(bool rematch_restarting);
/// A duel that reached its end is no rematch any more.
void end_rematch_mode();

/// The column of emotes a duel shows at the left edge, below the learner's card, unless it is there already.
void show_duel_emotes(int layer);

} // namespace wb
