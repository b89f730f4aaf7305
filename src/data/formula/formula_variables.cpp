#include "core/globals.hpp"
#include "data/formula/formula.hpp"

namespace wb {

FormulaVariables current_formula_variables()
{
    FormulaVariables variables{.POPULATION = global().g_population};
    // TODO(player): PLVL, STARS, HAPPY, T_CASH and T_STK
    // TODO(town): BUILDING_COUNT, T_HAP, T_BIZ, T_SERV, T_REC and the goals
    return variables;
}

} // namespace wb
