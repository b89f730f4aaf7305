#pragma once

#include <optional>
#include <string_view>

namespace wb {

/// What a formula of the game data can name. G_ are the town's goals and T_ its totals.
struct FormulaVariables {
    double PLVL = 0;
    double POPULATION = 0;
    double BUILDING_COUNT = 0;
    double STARS = 0;
    double HAPPY = 0;
    double XP_NEXT = 100;
    double BUILD_TIME = 1;
    double REWARD = 1;
    double SELECTED_BUILDING = 0;
    double G_STK = 0;
    double G_LVL = 0;
    double G_CASH = 0;
    double G_STAR = 0;
    double G_HAP = 0;
    double G_BIZ = 0;
    double G_SERV = 0;
    double G_REC = 0;
    double G_POP = 0;
    double T_HAP = 0;
    double T_STK = 0;
    double T_CASH = 0;
    double T_BIZ = 0;
    double T_SERV = 0;
    double T_REC = 0;
};

/// A formula is arithmetic, comparisons, `&&`, `||` and `a ? b : c` over the variables, with the functions min, max,
/// clamp, abs, sign, round, floor, ceil, sqrt, sqr, power, exp, ln, log10, random_range and irandom_range.
/// One that is malformed or has no finite value is logged and gives 0.
double evaluate_formula(std::string_view formula, const FormulaVariables& variables);

/// The same, but none for a formula that is malformed or has no finite value (which is logged as well).
std::optional<double> try_formula(std::string_view formula, const FormulaVariables& variables);

/// Logs the variables of the last evaluation.
void scp_print_parser_vars();

} // namespace wb
