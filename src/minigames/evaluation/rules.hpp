#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The figures of the placement test, and the level that its end gives.
namespace wb {

namespace stage {
enum : int {
    how_to_play = 0,
    listening = 1,
    categories = 2,
    gap = 3,
    sentence = 4,
    reading = 5,
    passage = 6, ///< Between two stages.
    finished = 7,
};
} // namespace stage

inline constexpr int test_total_round = 13;
inline constexpr int test_seconds = 210;
inline constexpr int practice_rounds = 2;
inline constexpr int most_retries = 2; ///< In the whole test.
inline constexpr std::size_t listening_choices = 4;
inline constexpr std::size_t category_words = 3;
inline constexpr std::size_t category_others = 4;

struct StageRules {
    int modes = 1;
    int rounds = 1;        ///< Of each mode.
    int round_seconds = 0; ///< An answer that takes longer is wrong.
};

/// For stages 1 to 5.
StageRules rules_of(int stage);

/// The CEFR level of a learner who fails in that stage, with the round counter at `test_cur_round`.
int fail_level(int stage, int test_cur_round);

/// "[2-100]" with level 4 at time 200 gives "[2-100,4-200]".
std::string with_evaluation(std::string_view history, int level, std::int64_t time);

} // namespace wb
