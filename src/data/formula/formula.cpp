/*
 * Evaluates the game data's formulas with muParser. try_formula copies the caller's variables into
 * one shared Calculator, whose parsers are bound to the addresses of those fields, so a cached
 * formula sees new values without being compiled again. The copy must therefore come before the
 * evaluation. evaluate_formula goes the same way and turns a missing result into 0.
 */
#include "data/formula/formula.hpp"

#include "core/diagnostics.hpp"
#include "runtime/log.hpp"
#include "runtime/random.hpp"
#include "runtime/state.hpp"
#include "runtime/values.hpp"

#include <muParser.h>

namespace wb {
namespace {

using V = FormulaVariables;

// clang-format off
constexpr std::pair<const char*, double V::*> variable_names[] = {
    {"PLVL", &V::PLVL},             {"POPULATION", &V::POPULATION}, {"BUILDING_COUNT", &V::BUILDING_COUNT},
    {"STARS", &V::STARS},           {"HAPPY", &V::HAPPY},           {"XP_NEXT", &V::XP_NEXT},
    {"BUILD_TIME", &V::BUILD_TIME}, {"REWARD", &V::REWARD},         {"SELECTED_BUILDING", &V::SELECTED_BUILDING},
    {"G_STK", &V::G_STK},           {"G_LVL", &V::G_LVL},           {"G_CASH", &V::G_CASH},
    {"G_STAR", &V::G_STAR},         {"G_HAP", &V::G_HAP},           {"G_BIZ", &V::G_BIZ},
    {"G_SERV", &V::G_SERV},         {"G_REC", &V::G_REC},           {"G_POP", &V::G_POP},
    {"T_HAP", &V::T_HAP},           {"T_STK", &V::T_STK},           {"T_CASH", &V::T_CASH},
    {"T_BIZ", &V::T_BIZ},           {"T_SERV", &V::T_SERV},         {"T_REC", &V::T_REC},
};
// clang-format on

/// Adds to muParser's own mathematical functions.
void define_functions(mu::Parser& parser)
{
    parser.DefineFun("round", round_even);
    parser.DefineFun(
        "floor", +[](double a) { return std::floor(a); });
    parser.DefineFun(
        "ceil", +[](double a) { return std::ceil(a); });
    parser.DefineFun(
        "sqr", +[](double a) { return a * a; });
    parser.DefineFun(
        "power", +[](double a, double b) { return std::pow(a, b); });
    parser.DefineFun(
        "clamp", +[](double a, double low, double high) { return std::min(std::max(a, low), high); });

    // muParser works out calls with constant arguments while compiling. Without this flag,
    // random_range(1, 6) would be drawn once, and the cached parser would repeat that number at
    // each later evaluation.
    constexpr bool is_constant = false;
    const auto random_whole = +[](double low, double high) -> double { return random_int(to_int(low), to_int(high)); };
    parser.DefineFun("random_range", random_real, is_constant);
    parser.DefineFun("irandom_range", random_whole, is_constant);
}

/// Compiles each formula once, bound to one set of variables.
struct Calculator {
    // The cached parsers point into this member, so it must keep its address: assign new values to
    // it rather than replacing the Calculator.
    FormulaVariables variables;
    std::map<std::string, mu::Parser> formulas;

    double evaluate(const std::string& formula)
    {
        // The key is the exact text, so "1+1" and "1 + 1" are compiled apart. A malformed formula
        // keeps its entry as well, and Eval throws again at the next use.
        const auto [entry, is_new] = formulas.try_emplace(formula);
        mu::Parser& parser = entry->second;
        if (is_new) {
            define_functions(parser);
            for (const auto& [name, field] : variable_names) parser.DefineVar(name, &(variables.*field));
            parser.SetExpr(formula);
        }
        return parser.Eval();
    }
};

} // namespace

std::optional<double> try_formula(std::string_view formula, const FormulaVariables& variables)
{
    Calculator& calculator = state<Calculator>();
    calculator.variables = variables;
    try {
        // A division by zero need not throw: with REWARD 1 and STARS 0, "REWARD / STARS" comes out
        // as infinity and is turned away here.
        if (const double result = calculator.evaluate(std::string(formula)); std::isfinite(result)) return result;
        show_debug(fmt::format("The formula \"{}\" is undefined", formula));
    } catch (const mu::ParserError& error) {
        log_warning(fmt::format("The formula \"{}\" is malformed: {}", formula, error.GetMsg()));
    }
    return std::nullopt;
}

double evaluate_formula(std::string_view formula, const FormulaVariables& variables)
{
    return try_formula(formula, variables).value_or(0);
}

void scp_print_parser_vars()
{
    show_debug("Parser Vars");
    for (const auto& [name, field] : variable_names)
        show_debug(fmt::format("{}: {}", name, to_text(state<Calculator>().variables.*field)));
}

} // namespace wb
