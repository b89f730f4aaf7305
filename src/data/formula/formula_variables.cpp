/*
 * Takes a snapshot of the player's and the town's current figures for formulas to use. The
 * population comes from the globals, then each bind function fills its own fields if its object
 * exists.
 */
#include "core/globals.hpp"
#include "data/formula/formula.hpp"
#include "player/_player.hpp"
#include "town/town.hpp"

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

void bind_town(FormulaVariables& variables, const _town& town)
{
    variables.BUILDING_COUNT = town.T_VBLD;
    variables.T_HAP = town.T_HAP;
    variables.T_BIZ = town.iSumBusiness;
    variables.T_SERV = town.iSumServices;
    variables.T_REC = town.iSumRecreation;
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

// XP_NEXT, BUILD_TIME, REWARD and SELECTED_BUILDING are not bound here, so they leave with their
// defaults of 100, 1, 1 and 0.
FormulaVariables current_formula_variables()
{
    FormulaVariables variables{.POPULATION = global().g_population};
    // Before a player or a town exists, the fields it would fill stay 0.
    if (const auto player = first<_player>()) bind_player(variables, *player);
    if (const auto town = first<_town>()) bind_town(variables, *town);
    return variables;
}

} // namespace wb
