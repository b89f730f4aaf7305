#pragma once

#include <array>
#include <string>

namespace wb {

/// What one tax report says. The figures are taken when it opens and do not change.
struct TaxFigures {
    /// How much of something the town has, and how much it wishes for.
    struct Need {
        double value = 0;
        double goal = 0;

        double share() const;
    };

    double collected = 0;
    double population_tax = 0;
    double building_taxes = 0;
    double population = 0;
    int buildings = 0;
    double happiness = 0;
    std::array<Need, 4> needs; ///< Services, homes, businesses and recreation.
    std::string period;
    int since = 0;
};

TaxFigures current_tax_figures();

/// "January collection" for month 0, as a whole sentence of the language; a month outside 0 to 11 is clamped into it.
std::string tax_period_text(int month);
/// "Since 2026".
std::string tax_since_text(int year);

/// Draws them round (0, 0), the centre of the report.
void draw_tax_figures(const TaxFigures& figures);

} // namespace wb
