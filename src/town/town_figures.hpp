#pragma once

#include "runtime/ref.hpp"
#include "town/fwd.hpp"

#include <vector>

// What the town's buildings add up to. The town counts them; the rules (player/economy.hpp) take the figures.
namespace wb {

/// The town's objects by category, as of the last scp_refresh_town_cache.
struct TownCategories {
    int business_type = 0, recreation_type = 0, services_type = 0, residential_type = 0;
    int greener_type = 0, road_type = 0, land_type = 0;

    std::vector<Ref<p_building>> bBusiness_list, bRecreation_list, bServices_list, bResidential_list;
    std::vector<Ref<p_building>> bGreenery_list, bRoads_list, bLand_list;

    int iBusiness = 0, iRecreation = 0, iServices = 0, iResidential = 0, iGreenery = 0, iRoads = 0, iLand = 0;

    double iSumBusiness = 0, iSumRecreation = 0, iSumServices = 0, iSumResidential = 0;
    double iSumGreener = 0, iSumRoads = 0, iSumland = 0;
};

/// What the city update works out: building counts, and the goals that happiness is measured against.
struct TownFigures {
    int t_bld_c = 0;     ///< Ordinary buildings.
    int t_bld_r = 0;     ///< Roads.
    int t_bld_d = 0;     ///< Decorations.
    int t_bld_cp = 0;    ///< Landmarks.
    int t_landplots = 0; ///< Plots still for sale.
    int t_expected_landplots = 0;

    double G_CASH = 0, G_STAR = 0, G_HAP = 0, G_BIZ = 0, G_SERV = 0, G_REC = 0, G_POP = 0;
    double streakGoal = 0, levelGoal = 0, T_HAP = 0, T_VBLD = 0;

    int update_stage = 0; ///< The next stage of the running update; 0 when none runs.
    bool update_ready = true;
};

/// Those of the town on show; null without a town.
const TownCategories* shown_town_categories();
const TownFigures* shown_town_figures();

/// Refills the town controller's category lists, counts and sums.
void scp_refresh_town_cache();

/// Loaded, not land for sale, and neither being built nor upgraded.
bool is_finished_building(const p_building& building);

/// Sums over the finished buildings of the town on show.
double scp_helper_calculate_population();
double scp_helper_calculate_happy_base();

/// The buildings that count as buildings, finished or not.
int scp_number_valid_buildings();

/// The cash output of each building that is not being built, for the taxes of one batch.
std::vector<double> taxed_building_outputs();

/// Works out the town's goals, stores them in `_town`, and returns how well they are met: 1 is fully.
double scp_caluclate_town_happy_value();

/// Runs one stage of the city update and schedules the next, keeping `_town.update_stage`. Stage 0 starts it.
void scp_update_city(int stage);

} // namespace wb
