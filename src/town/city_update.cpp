/*
 * Recalculates the town's figures in four stages, one per frame, so that the work is spread out.
 * Happiness and population come first because the third stage reports both to the achievements
 * along with the building counts; the last looks for new unlocks. Each stage schedules the next
 * until the number wraps round to 0.
 */
#include "core/globals.hpp"
#include "player/_player.hpp"
#include "player/economy.hpp"
#include "player/hud_counters.hpp"
#include "rewards/rewards.hpp"
#include "town/objects/p_building.hpp"
#include "town/tools/town_tools.hpp"
#include "town/town.hpp"
#include "town/unlocks.hpp"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

void update_happiness()
{
    // Keeps 0.55, which is a hair more in binary, from being raised to 56.
    constexpr double rounding_noise = 1e-9;

    // The formulas weigh the categories, so a building finished since the last save has to be in them.
    scp_refresh_town_cache();
    _player& player = the<_player>();
    // A share of 0.551 becomes 56. The surge is added after the rounding, and a negative one
    // counts as 0.
    player.iHappy = std::ceil(scp_caluclate_town_happy_value() * 100 - rounding_noise) +
                    std::max(0.0, the<_player>().buff_detail.happines_surge.value);
    roll_hud_counter(&HudCounters::iHappy, player.iHappy, 2s);
}

void update_population()
{
    double population = scp_helper_calculate_population();
    // A surge brings at least one person: 4 people with a surge of 0.1 would round to 0 extra, but
    // get 1.
    if (const double surge = the<_player>().buff_detail.population_surge.value; surge > 0)
        population += std::max(1.0, round_even(population * surge));
    // Must be stored before the store cards are rechecked, since job_lock() compares requirements
    // with this value.
    global().g_population = population;
    roll_hud_counter(&HudCounters::g_population, population, Frames{25});
    recheck_store_cards();
}

void report_achievements(const _town& town)
{
    const _player& player = the<_player>();
    std::vector<AchievementReport> reports;
    const auto add = [&reports](AchievementRange range, double value) { reports.push_back({range, value}); };
    add(ach::buildings, town.t_bld_c);
    // Plots that are gone from the expected number count as obtained; the floor keeps a surplus of
    // plots from giving a negative report.
    add(ach::land_plots, std::max(0, town.t_expected_landplots - town.t_landplots));
    add(ach::roads, town.t_bld_r);
    add(ach::decorations, town.t_bld_d);
    if (town.t_bld_cp > 0) add(ach::landmarks, town.t_bld_cp);
    add(ach::population, global().g_population);
    add(ach::visitors, player.iVisitor);
    add(ach::happiness, player.iHappy);
    scp_tick_ach_list(reports);
}

void count_buildings()
{
    _town& town = the<_town>();
    town.t_bld_c = town.t_bld_r = town.t_bld_d = town.t_bld_cp = town.t_landplots = 0;
    for (const p_building* building : all<p_building>()) {
        const int id = building->object_id;
        // Counted before the filter below, which drops unfinished buildings and plots.
        if (building->is_landplot) ++town.t_landplots;
        if (!is_finished_building(*building) || id == town_hall_id || is_plot_id(id)) continue;

        if (is_landmark_id(id))
            ++town.t_bld_cp;
        else if (is_road_id(id))
            ++town.t_bld_r;
        else if (is_greenery_id(id))
            ++town.t_bld_d;
        else
            ++town.t_bld_c;
    }
    // A visited town, or one still loading, would report figures that are not the learner's own or
    // not complete.
    if (!global().is_visitor && town.town_loaded) report_achievements(town);
}

void announce_unlocks()
{
    scp_check_buildings_to_unlock(true);
    the<_town>().update_ready = true;
}

constexpr std::array stages{update_happiness, update_population, count_buildings, announce_unlocks};

} // namespace

void scp_update_city(int stage)
{
    // at() throws for a stage outside 0 to 3; a negative one turns into a huge index and throws
    // too.
    stages.at(static_cast<std::size_t>(stage))();

    _town& town = the<_town>();
    const int next = (stage + 1) % static_cast<int>(stages.size());
    town.update_stage = next;
    // After stage 3 next is 0, which ends the run; a new one needs a call from outside.
    if (next != 0) town.after(Frames{1}, [next] { scp_update_city(next); });
}

} // namespace wb
