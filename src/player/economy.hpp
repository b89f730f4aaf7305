#pragma once

#include <optional>

// What the town's buildings mean in people, happiness and taxes.

namespace wb {

/// What the tax formulas depend on.
struct TaxBasis {
    int level = 1;
    double happiness = 0; ///< Percent.
    double population = 0;
};

/// The taxed income of one batch of a building whose output grows by `per_person` for each inhabitant.
double building_tax(const TaxBasis& basis, double output, double per_person);
double population_tax(const TaxBasis& basis, double per_person);

/// The share of its income that the n-th uncollected batch still brings: 1, 0.8, ... 0.2, then nothing.
double batch_discount(int batch);

/// The same formulas for the learner's town as it is now.
double scp_add_tax_income(double output);
double scp_calculate_population_tax(std::optional<double> population = {}, std::optional<double> happiness = {});

/// The waiting taxes with the reward and tax buffs applied.
double buffed_tax_cache();

} // namespace wb
