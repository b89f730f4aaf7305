#pragma once

#include "town/interaction/context_actions.hpp"

// The actions that start learning: the selection, the placement game, the games and the videos.
namespace wb {

/// How the placement game was started.
struct PlacementStart {
    bool after_skipped_prologue = false;
    static PlacementStart from_text(std::string_view text);
};

namespace context_action {
inline constexpr ContextAction<> learn{24}, videos{84};
inline constexpr ContextAction<PlacementStart> evaluation{53};
inline constexpr ContextAction<MessageId> challenge{81};

inline constexpr int first_minigame = 28;
/// The games' actions run from `first_minigame` up to the first number that another feature holds: room for this
/// many games. A game of a higher number stops the program as it registers, naming the clash.
inline constexpr int most_minigames = hide_row_2.number - first_minigame;
static_assert(most_minigames >= 14, "the fourteen games' actions overlap another feature's");

/// The action that opens a minigame. Registering a game registers it (minigames/framework/traits.hpp).
constexpr ContextAction<> minigame(int number)
{
    return {first_minigame - 1 + number};
}
} // namespace context_action

/// For an action that opens a game and is dropped: takes down the loading popup and the backdrop put up for the game,
/// which would otherwise stay over the town with nothing to tap.
void forget_minigame_start(int action);

/// The same for whatever game was on its way when the learner leaves: its start dies with her, and its loading popup
/// and backdrop must not stay over the front door. Nothing while a game is open.
void forget_any_minigame_start();

} // namespace wb
