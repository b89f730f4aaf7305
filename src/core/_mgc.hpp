#pragma once

#include "runtime/object.hpp"

#include <initializer_list>

namespace wb {

/// The game controller: flags that belong to no screen, the answers of dialogs that outlive their opener, and an owner
/// for delayed calls that must do the same.
class _mgc : public Kind<_mgc> {
public:
    enum Event {
        quit = 3,
        set_up_speech = 5,
        import_account = 6,
        register_account = 7,
        show_profiles = 8,
        link_facebook = 11,
        link_google = 12,
        save_options = 15,
        // What the game controller tells the learner. The dialogs are the interface's, which registers them as
        // answers (`GameControllerAnswers` in ui/dialogs/game_controller_dialogs.cpp).
        ask_restart = 16,
        ask_microphone_again = 17,
        tell_microphone_declined = 18,
        tell_save_failed = 19,
        tell_save_unreadable = 20,
        tell_save_damaged = 21,
    };

    bool tutorial_mode = false;
    bool play_first_tutorial = false;
    bool scheduled_UI = false; ///< A screen is about to open.
    bool today_reward = false;
    bool iDoReturnUserAward = false;
    bool npe_mission_open = false;
    bool npe_alliance_open = false;
    int day_added = 0; ///< The debug tools' shift of the calendar.
    std::int64_t day_added_in_sec = 0;

    /// The platform's answer to a request for the microphone: 1 granted, -1 ask again, anything else declined.
    void on_permission_answer(int value);

private:
    void on_create() override;
    void on_step() override;
    void on_user_event(int event) override;

    void watch_restart();
    void report_failed_writes();
    void prepare_speech();

    bool has_unreported_failure = false;
    Seconds next_write_warning{};
    Seconds next_save_retry{};
};

/// What one of `_mgc`'s events does where a floor above it answers it.
struct GameControllerAnswer {
    int event = 0;
    void (*answer)(_mgc& game) = nullptr;
};

/// Registers the answers of a feature while the program starts, from the feature's own folder:
///
///     const GameControllerAnswers sign_in_offers{{_mgc::import_account, open_import}, ...};
///
/// The answers are fixed before main starts; two answers to one event are a fault of the program.
class GameControllerAnswers {
public:
    GameControllerAnswers(std::initializer_list<GameControllerAnswer> answers);
};

} // namespace wb
