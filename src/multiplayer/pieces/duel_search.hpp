#pragma once

#include "multiplayer/pieces/duel_cards.hpp"
#include "runtime/object.hpp"

namespace wb {

class Widgets;
class enemy_player;

// What a duel game puts up while it looks for an opponent, and takes down when she is found or the learner gives up.

/// The search's cancel button, which runs the game's `cancel_event`, and, with `spinner`, the spinner where the
/// opponent's face will be; both among the game's `widgets`, on `layer`. Gives the button.
Ref<btn_parent> put_up_duel_search(Object& game, Widgets& widgets, int layer, int cancel_event, bool spinner = true);

/// Takes the button and every spinner down.
void take_down_duel_search(Ref<btn_parent>& cancel);

/// Whether a duel's opponent object starts afresh, or the one that is there already goes on (it may bring a rematch
/// or a challenge with it).
enum class OpponentObject { fresh, as_it_is };

/// The opponent object for the game with that number, on `layer`, with the game as its parent.
Ref<enemy_player> call_opponent(Object& game, int mg_index, int layer, OpponentObject which);

/// How the cards show the opponent that was found: "Online" for a learner, "Offline" for the bot.
DuelFace face_of(const enemy_player& enemy);

} // namespace wb
