/*
 * Gathers the figures of the player and the town into one set of variables and evaluates formulas
 * with it. The set is built afresh for each evaluation, so a result follows the state of that
 * moment and nothing is kept between calls. A formula from an XML document takes the same path as
 * one given as text.
 */
#include "town/formula_variables.hpp"

#include "core/globals.hpp"
#include "player/_player.hpp"
#include "town/town_figures.hpp"

namespace wb {
namespace {

void bind_player(FormulaVariables& variables, const _player& player)
{
    variables.PLVL = player.iLevel;
    variables.STARS = player.iSpecial1;
    variables.HAPPY = player.iHappy;
    variables.T_CASH = player.iCash;
    variables.T_STK = player.i_current_login_streak;
}

void bind_town(FormulaVariables& variables, const TownFigures& town, const TownCategories& categories)
{
    variables.BUILDING_COUNT = town.T_VBLD;
    variables.T_HAP = town.T_HAP;
    variables.T_BIZ = categories.iSumBusiness;
    variables.T_SERV = categories.iSumServices;
    variables.T_REC = categories.iSumRecreation;
    variables.G_STK = town.streakGoal;
    variables.G_LVL = town.levelGoal;
    variables.G_CASH = town.G_CASH;
    variables.G_STAR = town.G_STAR;
    variables.G_HAP = town.G_HAP;
    variables.G_BIZ = town.G_BIZ;
    variables.G_SERV = town.G_SERV;
    variables.G_REC = town.G_REC;
    variables.G_POP = town.G_POP;
}

} // namespace

FormulaVariables current_formula_variables()
{
    FormulaVariables variables{.POPULATION = global().g_population};
    if (const auto player = first<_player>()) bind_player(variables, *player);
    const TownFigures* town = shown_town_figures();
    // Both halves are needed: with the figures or the categories absent, none of the town's counts
    // and goals are set, while the player's values stay as bound above.
    if (const TownCategories* categories = shown_town_categories(); town && categories)
        bind_town(variables, *town, *categories);
    return variables;
}

double scp_execute_string(std::string_view formula)
{
    return evaluate_formula(formula, current_formula_variables());
}

double scp_run_equation_from_xml(const Xml& document, std::string_view path)
{
    return scp_execute_string(scp_xml_get_node_data(document, path));
}

} // namespace wb
