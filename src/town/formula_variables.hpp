#pragma once

#include "data/formula/formula.hpp"
#include "data/xml/xml.hpp"

#include <string_view>

// The formulas of the game data as the player and her town stand now. The formulas themselves know no game
// (data/formula/formula.hpp); here they are given the learner's figures and the town's.
namespace wb {

/// The variables as the player and the town stand now.
FormulaVariables current_formula_variables();

/// Evaluates with the current variables.
double scp_execute_string(std::string_view formula);
double scp_run_equation_from_xml(const Xml& document, std::string_view path);

} // namespace wb
