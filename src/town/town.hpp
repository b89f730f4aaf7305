#pragma once

#include "player/tax_clock.hpp"
#include "runtime/object.hpp"
#include "runtime/values.hpp"
#include "town/challenge_state.hpp"
#include "town/fwd.hpp"
#include "town/town_figures.hpp"
#include "town/town_scene.hpp"

#include <string>
#include <vector>

namespace wb {

/// Runs the town scene from login to logout: starts it, saves it in stages, and takes the learner to other towns and
/// home again.
class _town : public Kind<_town>,
              public challenge_state,
              public TownCategories,
              public TownFigures,
              public TaxMonthListener {
public:
    using enum town_event::Event;
    enum Alarm { save_due = 0, visit_timeout = 1, enable_saving = 2 };

    void on_tax_month_closed() override { user_event(update_city); }

    bool town_loaded = false;
    bool disable_open_setting = false; ///< The builder or the decorator is open.
    bool show_first_welcome = false;
    bool go_to_scorecard_on_finish = false;

    bool upload_unconfirmed = true; ///< The server is not known to hold the latest save.
    bool use_force_save = false;    ///< The server takes the plots whatever it thinks of them.
    Ref<> vjoy;
    Ref<> zoom;

    // A visit: the town visited, as its answers brought it.
    UserId iOtherTownUser = 0;
    std::string dOtherTown;
    std::string dColors; ///< Of the town visited, or the paint sent to it.
    std::string dPlot;
    int iOtherTotalLike = 0;
    int iOtherLikeDecay = 0; ///< Hours until the town can be liked again.
    int iCallbacks = 0;      ///< 1 once the visit has started, and one more for each answer.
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

} // namespace wb
