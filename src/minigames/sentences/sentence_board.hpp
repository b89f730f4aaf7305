#pragma once

#include "runtime/object.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace wb {

class btn_parent;

// What the boards of the sentence games share.

/// Who a card shows: the learner's opponent once it is known (`icon` set), and the label of its plate.
struct DuelFace {
    std::optional<int> icon;
    std::string name;
    std::string label; ///< "Online" or "Offline".
};

/// The learner's card at the upper left of a board: avatar, name, whether the game counts online, and the score.
void draw_player_card(Rect card, bool online, std::string_view score);
/// The opponent's, at the upper right, in the same form.
void draw_opponent_card(Rect card, const DuelFace& opponent, std::string_view score);

/// The two large cards of a duel's search: the learner's at 32.5 % of the width and the opponent's at 67.5 %, which
/// shows "??????" and "------" until the opponent is known.
void draw_duel_cards(bool online, const DuelFace& opponent);
/// Where the search spinner turns: in the empty place of the opponent's avatar on the second of those cards.
Vec2 search_spinner_place();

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

/// The search's cancel button, at the bottom centre, which runs the game's `event`.
Ref<btn_parent> make_cancel_button(Object& game, int layer, int event);

} // namespace wb
