/*
 * Evaluates formula texts with given variables, where broken or undefined ones must give 0.
 */
#include "data/formula/formula.hpp"

#include "support/stage.hpp"

namespace wb {
namespace {

TEST(Formulas, FollowTheirVariablesAndGiveZeroWhenBad)
{
    const Driver drive(empty_stage());
    for (const double level : {2, 30})
        EXPECT_EQ(evaluate_formula("min(PLVL * XP_NEXT, 1000)", {.PLVL = level}), level == 2 ? 200 : 1000);
    // Halves round to the even number: round(2.5) is 2, and 2 + 8 makes 10.
    EXPECT_EQ(evaluate_formula("T_HAP > 5 ? round(2.5) + power(2, 3) : -1", {.T_HAP = 6}), 10);
    for (const char* bad : {"", "1 +", "1 / PLVL", "sqrt(-1)", "quit_game()", "UNKNOWN * 2"})
        EXPECT_EQ(evaluate_formula(bad, {}), 0) << bad;
}

} // namespace
} // namespace wb
