#include "player/economy.hpp"

#include "core/globals.hpp"
#include "data/_meta.hpp"
#include "data/config.hpp"
#include "data/formula/formula.hpp"
#include "player/_player.hpp"
#include "town/objects/p_building.hpp"
#include "town/town.hpp"

#include <algorithm>

namespace wb {
namespace {

/// In the order they are worked out: each formula sees the goals before it.
constexpr std::pair<std::string_view, double TownFigures::*> goal_formulas[] = {
    {"root.R1.streak_goal", &TownFigures::streakGoal}, {"root.R1.level_goal", &TownFigures::levelGoal},
    {"root.R1.cash_goal", &TownFigures::G_CASH},       {"root.R1.star_goal", &TownFigures::G_STAR},
    {"root.R1.hap_goal", &TownFigures::G_HAP},         {"root.R1.biz_goal", &TownFigures::G_BIZ},
    {"root.R1.serv_goal", &TownFigures::G_SERV},       {"root.R1.rec_goal", &TownFigures::G_REC},
    {"root.R1.pop_goal", &TownFigures::G_POP},
};

/// Happiness scales every tax, and only very high levels with very happy people multiply it further.
double taxed(const TaxBasis& basis, double amount)
{
    const double happiness = basis.happiness / 100;
    const double factor = std::clamp(basis.level / 100.0 * happiness, 1.0, 3.0);
    return round_even(factor * round_even(happiness * amount));
}

TaxBasis current_basis()
{
    const _player& player = the<_player>();
    return {player.iLevel, player.iHappy, global().g_population};
}

double sum_over_finished_buildings(double p_building::*figure)
{
    double sum = 0;
    for (const p_building* building : all<p_building>())
        if (is_finished_building(*building)) sum += building->*figure;
    return sum;
}

} // namespace

double building_tax(const TaxBasis& basis, double output, double per_person)
{
    return output == 0 ? 0 : taxed(basis, output + basis.population * per_person);
}

double population_tax(const TaxBasis& basis, double per_person)
{
    return taxed(basis, basis.population * per_person);
}

double batch_discount(int batch)
{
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
    for (const Buffs& buffs = the<_player>().buff_detail;
         const double multiplier : {buffs.reward_multiplier.value, buffs.tax_multiplier.value})
        if (multiplier > 0) amount *= multiplier;
    return amount;
}

bool is_finished_building(const p_building& building)
{
    return building.finished_load && !building.has_running_job() && !building.is_landplot;
}

double scp_helper_calculate_population()
{
    return sum_over_finished_buildings(&p_building::plus_pop);
}

double scp_helper_calculate_happy_base()
{
    return sum_over_finished_buildings(&p_building::plus_hap);
}

int scp_number_valid_buildings()
{
    const auto valid_ids = xml_list(the<_meta>().game_data, "root.data.emotes.valid");
    return static_cast<int>(std::ranges::count_if(all<p_building>(), [&](const p_building* building) {
        return std::ranges::count(valid_ids, std::to_string(building->object_id)) > 0;
    }));
}

double scp_caluclate_town_happy_value()
{
    _town& town = the<_town>();
    town.T_HAP = scp_helper_calculate_happy_base();
    town.T_VBLD = scp_number_valid_buildings();
    for (const auto& [path, goal] : goal_formulas) town.*goal = scp_run_equation_from_xml(game_config(), path);
    return scp_run_equation_from_xml(game_config(), "root.R1.town_hap_value");
}

} // namespace wb
