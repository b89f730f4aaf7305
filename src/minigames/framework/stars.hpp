#pragma once

#include "runtime/ref.hpp"

namespace wb {

inline constexpr int most_stars = 5;

struct StarOptions {
    int boosts = 0;
    bool pay = false;  ///< Adds the stars and the boosts to the learner's balance.
    bool alone = true; ///< The grammar game has another table for duels.
};

/// The stars that the game's reward table gives for a result, usually the count of right answers.
int scp_mg_reward_star(int mg, int index, const StarOptions& options = {});

/// Advances the achievements that a finished game counts towards.
void scp_finish_mg_achievement_tracking(int mg, int stars);

/// Tells the server that the game was finished once more, which is how it becomes a favourite. Nobody waits for the
/// answer.
void scp_upload_times_finished(int mg);

} // namespace wb
