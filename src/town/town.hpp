#pragma once

#include "runtime/object.hpp"
#include "runtime/values.hpp"
#include "town/fwd.hpp"

#include <string>
#include <vector>

namespace wb {

/// One of the two players of a friend challenge.
struct ChallengePlayer {
    UserId User_ID = 0;
    std::string Chat_Name;
    int Icon_Index = 0;
    bool Is_Host = false;
};

/// What a challenge or a rematch hands over to the duel window that opens next.
struct challenge_state {
    UserId challengee_id = 0;
    int challengee_av = 0;
    std::string challengee_name;
    bool challenge_mode = false;
    std::vector<ChallengePlayer> challenge_data;
    std::int64_t challenge_sessionID = 0;
    bool challenge_called_from_fav_games = false;

    bool rematch_mode = false;
    std::int64_t rematch_session_id = -1;
    UserId rematch_opponent_id = 0;
    std::string rematch_opponent_name;
    int rematch_opponent_icon = 0;
    bool rematch_host = false;
};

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

/// Runs the town scene from login to logout: starts it, saves it in stages, and takes the learner to other towns and
/// home again.
class _town : public Kind<_town>, public challenge_state, public TownCategories, public TownFigures {
public:
    enum Event {
        start = 0,
        upload_confirmed = 1,
        open_challenge = 2,
        exit_town = 3,
        forget_latency_warning = 4,
        return_home = 5,
        open_missions = 6,
        end_cooldown = 9,
        visit = 10, ///< Starts a visit when `iCallbacks` is 0, else counts one of its replies.
        switch_towns = 11,
        build_mission_buttons = 12,
        update_city = 13,
        save = 15,
    };
    enum Alarm { save_due = 0, visit_timeout = 1, enable_saving = 2 };

    bool town_loaded = false;
    bool disable_open_setting = false; ///< The builder or the decorator is open.
    bool show_first_welcome = false;
    bool go_to_scorecard_on_finish = false;

    // The town being visited.
    UserId iOtherTownUser = 0;
    std::string dOtherTown;
    std::string dColors;
    std::string dPlot;
    int iOtherTotalLike = 0;
    int iOtherLikeDecay = 0; ///< Hours until it may be liked again.
    int iCallbacks = 0;
    bool is_loading_visitor_city = false;
    bool latency_warning_showed = false;
};

/// Saves the own town, no sooner than in that many frames.
void scp_schedule_town_save(int frames);

/// Refills the town controller's category lists, counts and sums.
void scp_refresh_town_cache();

} // namespace wb
