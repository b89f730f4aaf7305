/*
 * Turns the town's buildings into the sums, counts and goals that the rules work with. The figures
 * are taken afresh from the live objects at each call. Only the happiness calculation stores what
 * it finds, in `_town`, where the goals build on one another.
 */
#include "town/town_figures.hpp"

#include "data/_meta.hpp"
#include "data/config.hpp"
#include "town/formula_variables.hpp"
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

// Takes the field to add up as a member pointer, so population and happiness share one filter.
// Gives 0 when no building is finished.
double sum_over_finished_buildings(double p_building::*figure)
{
    double sum = 0;
    for (const p_building* building : all<p_building>())
        if (is_finished_building(*building)) sum += building->*figure;
    return sum;
}

} // namespace

const TownCategories* shown_town_categories()
{
    return first<_town>().get();
}

const TownFigures* shown_town_figures()
{
    return first<_town>().get();
}

std::vector<double> taxed_building_outputs()
{
    std::vector<double> outputs;
    // Tests `build_time` alone, not `is_finished_building`: a building with a job running but no
    // build time left still adds its output.
    for (const p_building* building : all<p_building>())
        if (building->build_time == 0) outputs.push_back(building->output_cash);
    return outputs;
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
    // The ids in the list are text, hence the conversion. An id listed twice still counts each
    // building once.
    return static_cast<int>(std::ranges::count_if(all<p_building>(), [&](const p_building* building) {
        return std::ranges::count(valid_ids, std::to_string(building->object_id)) > 0;
    }));
}

double scp_caluclate_town_happy_value()
{
    _town& town = the<_town>();
    town.T_HAP = scp_helper_calculate_happy_base();
    town.T_VBLD = scp_number_valid_buildings();
    // The two building figures are stored before any formula runs, and the happiness formula comes
    // last, so that what they read is from this call and not the one before.
    for (const auto& [path, goal] : goal_formulas) town.*goal = scp_run_equation_from_xml(game_config(), path);
    return scp_run_equation_from_xml(game_config(), "root.R1.town_hap_value");
}

} // namespace wb
