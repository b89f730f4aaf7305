#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wb {

/// One result of the placement game.
struct Evaluation {
    int level = 0; ///< 0 when there is none.
    std::int64_t time = 0;
};

/// The latest entry of a history such as "[2-1700000000,3-1700086400]".
Evaluation newest_evaluation(std::string_view history);

/// The learner's latest result as "level-time" ("" when there is none), and its two halves.
std::string scp_get_last_eval_data();
int scp_get_last_eval_score();
std::int64_t scp_get_last_eval_time();

/// Whether the placement game is offered again.
bool scp_is_bonus_game_ready();

} // namespace wb
