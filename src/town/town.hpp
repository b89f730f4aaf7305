#pragma once

#include "runtime/object.hpp"
#include "runtime/values.hpp"
#include "server/replies/town_replies.hpp"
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
class _town : public Kind<_town>,
              public challenge_state,
              public TownCategories,
              public TownFigures,
              public TownReply,
              public OtherTownReply {
public:
    enum Event {
        start = 0,
        note_upload = 1, ///< Counts the last save as uploaded, if the server has confirmed all of it.
        open_challenge = 2,
        exit_town = 3,
        forget_latency_warning = 4,
        return_home = 5,
        open_missions = 6,
        upload_answered = 7,
        visit_answered = 8,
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

    bool upload_unconfirmed = true; ///< The server is not known to hold the latest save.
    bool use_force_save = false;    ///< The server takes the plots whatever it thinks of them.
    Ref<> vjoy;
    Ref<> zoom;

    // A visit; its layout strings and likes are in the reply structs.
    int iCallbacks = 0; ///< 1 once the visit has started, and one more for each reply.
    bool is_loading_visitor_city = false;
    bool visit_attempt_failed = false;
    bool latency_warning_showed = false;

    /// Saves and uploads the own town within this call, cooldown or not. For the moment before leaving it.
    void save_now();

private:
    /// The layout strings in the order they are uploaded.
    enum class Upload { buildings, plots, colours, timers };
    static constexpr int upload_count = 4;

    enum class SaveState { idle, updating, uploading };

    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_begin_step() override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_room_end() override;
    void on_game_end() override;

    void start_town();
    void create_interface();
    void start_services();
    void start_city_update();
    void ask_about_leaving();
    void leave();
    void make_mission_buttons();
    void show_challenge();

    void allow_saving();
    void request_save();
    void advance_save();
    void begin_uploads();
    bool store(Upload upload);
    void send(Upload upload);
    void finish_save();
    void count_upload_answer(bool accepted);
    void confirm_if_uploaded();

    void step_visit();
    bool warns_of_latency();
    void request_other_town();
    void count_visit_answer(bool arrived);
    void accept_other_town();
    void refuse_other_town();
    void give_up_visit();
    void become_visitor();
    void go_home();
    void show_pending_town();

    bool is_duplicate = false;

    bool can_save = false;
    bool save_wanted = false;
    bool called_from_cooldown_reset_event = false;
    std::string town_save_cooldown_timer;
    SaveState save_state = SaveState::idle;
    int save_stage = 0; ///< The next upload.
    int uploads_unanswered = 0;
    int uploads_sent = 0; ///< Of the latest save.
    bool upload_failed = false;

    bool do_finish_visit = false;
    bool return_to_player_town = false;
    bool visit_answer_missing = false;
};

/// The prologue begins on an empty island, without the heads-up display.
void hide_town_for_prologue(bool hidden);

/// Saves the own town, no sooner than in that many frames.
void scp_schedule_town_save(int frames);

/// `_town::save_now`, when there is a town.
void save_town_before_leaving();

/// Takes the learner to that player's town.
void visit_town(UserId owner);

/// Sends the paint and pranks of the visited town to the server.
void upload_visited_colours();

/// Refills the town controller's category lists, counts and sums.
void scp_refresh_town_cache();

} // namespace wb
