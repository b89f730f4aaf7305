#pragma once

#include "core/timers.hpp"
#include "data/xml/xml.hpp"
#include "runtime/object.hpp"
#include "runtime/values.hpp"

#include <string>
#include <vector>

namespace wb {

/// Plays the game with nobody at it, for a list of test accounts: for each it plays minigames from its record in
/// "Automat.xml", answers the notifications and the screens they open, turns the reward cards, and after the record's
/// time logs the account out and goes on with the next. Every tap goes through the input as a finger's would. It runs
/// only when the game was started with `--automat` and the developer tools are allowed, and writes each step to the
/// log on a line that begins "Automat".
class _Automat : public Kind<_Automat> {
public:
    enum Event { next_account = 0, start_run = 1, reset = 14, end_run = 15 };
    enum Alarm { tick = 0, clear_busy = 1, clear_hold = 2, clear_command = 3, clear_action = 4 };

    // The present account's record.
    std::string s_games;
    int i_smart = 1;
    int i_plays = 1;
    double i_time = 5; ///< Minutes.
    int i_delta_plays = 0;
    double i_delta_time = 0;
    bool b_use_playagain = false;
    int i_play_again_target = 3;

    std::vector<UserId> ls_accounts;
    int i_accounts = 0;
    int i_account_index = -1;
    UserId s_account_to_load = 0;

    bool is_running = false;
    bool notification_busy = false;
    bool notification_hold_rewards = false;
    int notification_action = -1;
    bool command_busy = false;
    std::string s_current_game;
    Ref<> command_target;
    int i_play_again_count = 0;
    int i_dt = 0; ///< Frames of jitter, added to every delay.

    int runs_started = 0;                    ///< Accounts' runs, over the whole run of the game.
    std::vector<std::string> finished_games; ///< Each game whose result it left, by play-again or finish, in turn.

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_begin_step() override;
    void on_step() override;
    void on_key_release(Key key) override;

    void read_account_list();
    void load_next_record();
    void start_account_run();
    void try_to_end_run();
    void reset_system();
    void log_in_next_account();

    void run_tick();
    bool close_open_screen();
    void take_notification();
    void answer_notification();
    void scp_automat_popupgui(Ref<> screen, Ref<> button, bool keep_hold);
    void scp_automat_tooltip_action(bool instant_upgrade);
    void scp_automat_rewardscards();
    void scp_automat_get_game();
    void scp_automat_helper_finishgame();
    void scp_automat_helper_command_finish();
    void run_player();
    int current_game() const; ///< The game under way, counted from 1.

    Frames jittered(Seconds delay) const;
    void arm(int countdown, Seconds delay);
    void set(int countdown, Seconds delay);
    void tap_later(Seconds delay, Ref<> target);

    Xml script;
    std::vector<std::string> games_left;
    TimerGuid run_timer;
    Ref<> left_result; ///< The result screen whose button it pressed.
    Ref<> spoken_to;   ///< The listener it last talked to at length.
    bool replaying = false;
};

/// Taps the instance where a finger reaches it, through the input, as the press and the release of a finger.
void scp_simulate_mouse_click(Ref<> instance);

/// The open window of the game, counted from 1; none for another number.
Ref<> scp_automat_helper_get_gametarget(int game);

/// Plays one move of the game whose window is open, with the player that the game's traits name (`automat_move`).
/// Returns false, having done nothing, when the game has no player or its window is not ready for a move.
/// `spoken_to` is the listener it last talked to at length, which is not talked to twice.
bool scp_automat_helper_command_procces(int game, Object& window, Ref<>& spoken_to);

/// Whether a result screen over the game's window ends its play, as its traits say; topic speaking's first one leads
/// on to the second part.
bool scp_automat_helper_result_ends_game(int game, const Object& window);

} // namespace wb
