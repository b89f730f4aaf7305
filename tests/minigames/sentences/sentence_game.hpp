#pragma once

#include "support/word_game.hpp"

namespace wb {

/// Takes the choice before the game: to play alone.
template <class Game>
Game& play_alone(Driver& drive, Game& game)
{
    drive.until([&] { return bool(game.solo_button); }, "the choice to play alone");
    drive.wait(0.4s);
    drive.tap(game.solo_button);
    return game;
}

} // namespace wb
