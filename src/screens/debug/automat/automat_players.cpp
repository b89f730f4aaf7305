#include "minigames/framework/traits.hpp"
#include "runtime/object.hpp"
#include "screens/debug/automat/_Automat.hpp"

// The harness's players are the games' own: each game names in its traits the move that a learner who knows the
// answers would make in its window, so that this file lists no game.
namespace wb {

Ref<> scp_automat_helper_get_gametarget(int game)
{
    const Type* window = minigame_traits(game).window;
    return window ? Ref<>(Target(*window).first()) : Ref<>();
}

bool scp_automat_helper_command_procces(int game, Object& window, Ref<>& spoken_to)
{
    const auto move = minigame_traits(game).automat_move;
    return move && move(window, spoken_to);
}

bool scp_automat_helper_result_ends_game(int game, const Object& window)
{
    const auto ends_game = minigame_traits(game).automat_result_ends_game;
    return !ends_game || ends_game(window);
}

} // namespace wb
