/*
 * Turns building output and population into taxed income for a given level and happiness, and
 * applies the running buffs to the taxes that wait. The `scp_` functions take the learner's
 * present figures and the configured rate per person, then hand them to the formulas that work on
 * any `TaxBasis`.
 */
#include "player/economy.hpp"

#include "core/globals.hpp"
#include "data/config.hpp"
#include "data/formula/formula.hpp"
#include "player/_player.hpp"

#include <algorithm>

namespace wb {
namespace {

/// Happiness scales every tax, and only very high levels with very happy people multiply it further.
double taxed(const TaxBasis& basis, double amount)
{
    const double happiness = basis.happiness / 100;
    // At level 150 and 120 percent happiness, 1000 becomes 1200, the factor is 1.8 and the tax
    // 2160. Below a product of 1 the factor stays 1, so a low level costs nothing.
    const double factor = std::clamp(basis.level / 100.0 * happiness, 1.0, 3.0);
    return round_even(factor * round_even(happiness * amount));
}

TaxBasis current_basis()
{
    const _player& player = the<_player>();
    return {player.iLevel, player.iHappy, global().g_population};
}

} // namespace

double building_tax(const TaxBasis& basis, double output, double per_person)
{
    // Without output the inhabitants' share is dropped too.
    return output == 0 ? 0 : taxed(basis, output + basis.population * per_person);
}

double population_tax(const TaxBasis& basis, double per_person)
{
    return taxed(basis, basis.population * per_person);
}

double batch_discount(int batch)
{
    // Batches count from 1: the third gives 6 / 10, and from the sixth on the maximum keeps the
    // share from turning negative.
    return std::max(0, 10 - 2 * (batch - 1)) / 10.0;
}

double scp_add_tax_income(double output)
{
    return building_tax(current_basis(), output, config_number("root.R1.tax_per_person_building"));
}

double scp_calculate_population_tax(std::optional<double> population, std::optional<double> happiness)
{
    const TaxBasis now = current_basis();
    return population_tax({now.level, happiness.value_or(now.happiness), population.value_or(now.population)},
                          config_number("root.R1.tax_per_person"));
}

double buffed_tax_cache()
{
    double amount = the<_player>().iTaxCache;
    // Both buffs compound, so 100 with 2 and 1.5 gives 300. A multiplier of 0 or less counts as no
    // buff and must not wipe out the taxes.
    for (const Buffs& buffs = the<_player>().buff_detail;
         const double multiplier : {buffs.reward_multiplier.value, buffs.tax_multiplier.value})
        if (multiplier > 0) amount *= multiplier;
    return amount;
}

} // namespace wb
