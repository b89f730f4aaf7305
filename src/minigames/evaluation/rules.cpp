/*
 * Holds the placement test's timetable and turns its outcome into a level and a history entry.
 */
#include "minigames/evaluation/rules.hpp"

#include "core/text.hpp"

#include <array>
#include <fmt/format.h>

namespace wb {

StageRules rules_of(int stage)
{
    // Modes times rounds must add up to test_total_round: 3 + 6 + 1 + 1 + 2 = 13. A stage outside
    // 1 to 5 makes at() throw.
    constexpr std::array<StageRules, 5> table{{{3, 1, 15}, {2, 3, 20}, {1, 1, 30}, {1, 1, 30}, {2, 1, 210}}};
    return table.at(stage - 1);
}

int fail_level(int stage, int test_cur_round)
{
    constexpr int words_round = 3;
    constexpr int after_two_categories = 6;
    switch (stage) {
    case stage::listening: return test_cur_round == words_round ? 2 : 1;
    // Counter 5 gives level 2, counter 6 gives level 3.
    case stage::categories: return test_cur_round < after_two_categories ? 2 : 3;
    case stage::reading: return 5;
    default: return 4;
    }
}

std::string with_evaluation(std::string_view history, int level, std::int64_t time)
{
    auto entries = split_pieces(history, "[],");
    entries.push_back(fmt::format("{}-{}", level, time));
    return "[" + scp_array_to_string(entries, ",") + "]";
}

} // namespace wb
