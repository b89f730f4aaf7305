/*
 * Both functions draw from the current game's one generator, though an empty or single-value
 * integer range draws nothing.
 */
#include "runtime/random.hpp"

#include "runtime/engine/game.hpp"

namespace wb {

int random_int(int low, int high)
{
    return high <= low ? low : std::uniform_int_distribution(low, high)(Game::current().random);
}

double random_real(double low, double high)
{
    return low + (high - low) * std::uniform_real_distribution(0.0, 1.0)(Game::current().random);
}

} // namespace wb
