#pragma once

#include "learning/question_recycler.hpp"
#include "minigames/framework/result/minigame_result.hpp"
#include "minigames/framework/stars.hpp"
#include "minigames/framework/window/play_records.hpp"
#include "minigames/framework/window/word_review.hpp"
#include "speech/listening.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {

/// Which game a window is, and which of its user events play it again and leave it.
struct GameSetup {
    int mg_index = 0;
    int restart_event = no_event;
    int finish_event = no_event;
};

/// How a game's end differs from the usual. Name what differs, in this order.
struct GameEnding {
    Seconds cards_after = 2.5s;
    std::optional<int> score;             ///< What is posted, if not the stars.
    std::optional<int> achievement_stars; ///< What the achievements count, if not the stars.
    bool has_review = false;              ///< The review button comes with the result screen's buttons.
    bool has_own_buttons = false;         ///< The result screen is not asked for play again and finish.
    bool sends_result_view = true;        ///< The analytics hear "ShowMG<n>Result".
    std::string mode;                     ///< "SP" or "MP" in the analytics of a game that can be a duel.
    bool duel = false;
    bool won_duel = false;
    bool nothing_right = false; ///< Not one answer was right; end_game reads it from the result.
};

/// The parent of every minigame window. It loads the questions, opens, counts the play time, asks before quitting,
/// saves and uploads when it closes, and then opens what the learner chose next. A game is left with its own play:
///
///     on_create:          Super::on_create(); set_up_game({.mg_index = 1, .restart_event = 14, .finish_event = 9});
///     on_questions_ready: if (!take_questions(6)) return; read `scheduled_words_list`; start_game();
///     on_opened:          Super::on_opened(); the first round
///     after the last:     end_game({.stars_won = scp_mg_reward_star(mg_index, iCorrect), .iCorrect = iCorrect});
///
/// A game passes the events and alarms that are not its own on to Super, and adds what it makes to `widgets`, on
/// layers less than 20 in front of its own. It never destroys itself.
class p_gui_mg_parent : public Kind<p_gui_mg_parent, p_modal_gui>,
                        public QuestionRecycler,
                        public PlayRecords,
                        public WordReview,
                        public Replayable {
public:
    enum Event { open_or_close = 0 };

    ActionRequest context; ///< The context action that follows the window.
    bool should_forward = true;
    bool play_again = false;
    bool reset_rematch_mode = true; ///< False while an accepted rematch restarts the duel: the hand-over stays.
    bool did_shutdown_game = false; ///< It is closing, and late callbacks should do nothing.
    bool has_ended = false;

    /// The reward cards are open or about to be.
    bool owes_cards() const;

    int restart_event = no_event;
    int finish_event = no_event;

    std::string granular; ///< The level that the questions are of, such as "A1.2".
    std::string prol_skip;
    std::string tut_skip;
    Seconds game_time{}; ///< The uptime at its creation.

    int iCorrect = 0;
    int iWrong = 0;

    Ref<btn_gui_confirm_no> quit_button;

    /// The two ways out. Both are ignored while the reward cards are open or about to be.
    void restart_minigame();
    void finish_minigame();

    void replay_after_speech_failure() override;

    int result_layer() const { return depth - 20; }
    int review_layer() const { return depth - 25; }

protected:
    void on_create() override;
    void on_destroy() override;
    void on_game_end() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_end_step() override;
    void on_key_release(Key key) override;
    void on_opening() override;
    /// Makes the quit button.
    void on_opened() override;
    void on_closing() override;

    /// Opens the game's files and starts loading its questions. The placement game has none, and starts itself.
    void set_up_game(const GameSetup& setup);
    virtual void on_questions_ready() {}

    /// Fills `scheduled_words_list`. With fewer than `at_least` (all, unless given) the window gives up: false.
    bool take_questions(int wanted, std::optional<int> at_least = {});
    void give_up();

    /// Takes the loading popup away and opens.
    void start_game();

    /// Not needed for the usual way: made off screen it slides to the centre, else it fades.
    void set_transition(Transition way);

    /// While false, no play time is counted.
    virtual bool is_running() const { return true; }

    /// Tells the recycler and counts `iCorrect` or `iWrong`; a word also goes into the review.
    void record_answer(int question_id, bool is_right, const std::string& word = {});

    /// The analytics event "MG<n><what>_<granular>".
    void report_play(std::string_view what) const;

    /// Everything that ends a game: the three steps below.
    void end_game(const MinigameResult& result, const GameEnding& ending = {});

    /// Analytics, achievements, missions, the save and the score.
    void record_ending(int stars, const GameEnding& ending = {});
    Ref<gui_mg_result> show_result(MinigameResult result, bool duel = false);
    void offer_cards(int stars, const GameEnding& ending = {});

private:
    bool asks_recycler() const { return qr_module_number != 0; }
    void leave_for(ActionRequest action);
    /// After the end, from a word practised to the review, from the review to the result, and on to the selection.
    void step_back_after_end();
    void forward();

    bool awaits_cards = false;
    int cards_due = 0;
    bool cards_for_nothing_right = false;
};

/// The sky and hills behind every learning game. It stays from one game to the next, until the selection is back.
class gui_mg_background : public Kind<gui_mg_background> {
private:
    void on_draw_interface() override;
};

/// The landscape behind a game and its loading popup. Over the town it fades in; `already_shown` is how opaque the
/// same landscape already stands on the screen, where the backdrop takes over from it.
void show_minigame_background(double already_shown = 0);

} // namespace wb
