/*
 * Answers questions about a result through the game's traits: a game with its own scoring function
 * uses that, and the others fall back to usual_score.
 */
#include "minigames/framework/result/minigame_result.hpp"

#include "minigames/framework/traits.hpp"

namespace wb {

ResultScore score_result(int mg, const MinigameResult& result)
{
    const MinigameTraits& traits = minigame_traits(mg);
    return traits.score ? traits.score(result) : usual_score(result);
}

bool anything_right(const MinigameResult& result)
{
    return result.iCorrect > 0 || result.p_score > 0 || result.total_score > 0;
}

bool has_score_board(int mg)
{
    return minigame_traits(mg).score_board;
}

} // namespace wb
