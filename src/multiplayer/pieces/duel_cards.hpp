#pragma once

#include "runtime/object.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace wb {

class btn_parent;

// The players' cards of a duel game: the two large ones of the search, the smaller ones of the board, and the
// search's cancel button.

/// Who a card shows: the learner's opponent once it is known (`icon` set), and the label of its plate.
struct DuelFace {
    std::optional<int> icon;
    std::string name;
    std::string label; ///< "Online" or "Offline".
};

/// The learner's card at the upper left of a board: avatar, name, whether the game counts online, and the score.
/// With `golden_label`, whether it counts online is written in light golden, as the score is.
void draw_player_card(Rect card, bool online, std::string_view score, bool golden_label = false);
/// The opponent's, at the upper right, in the same form.
void draw_opponent_card(Rect card, const DuelFace& opponent, std::string_view score, bool golden_label = false);

/// How a game dresses the large cards of its search.
struct DuelCardsLook {
    std::string_view unknown_name = "??????"; ///< The opponent's name until one is found.
    bool golden_names = false;                ///< The names in light golden rather than white.
    /// The names in white with a light golden shadow, and "Online", "Offline" or "------" in light golden.
    bool golden_trim = false;
};

/// The two large cards of a duel's search, on a board of their own: the learner's at 32.5 % of the width and the
/// opponent's at 67.5 %, which shows the look's unknown name and "------" until the opponent is known.
void draw_duel_cards(bool online, const DuelFace& opponent, const DuelCardsLook& look = {});
/// The board those cards stand on.
Rect duel_cards_board();
/// The two cards, the learner's first.
Rect duel_card(bool learners);
/// Where the search spinner turns: in the empty place of the opponent's avatar on the second of those cards.
Vec2 search_spinner_place();

/// The search's cancel button, at the bottom centre, which runs the game's `event`.
Ref<btn_parent> make_cancel_button(Object& game, int layer, int event);

} // namespace wb
