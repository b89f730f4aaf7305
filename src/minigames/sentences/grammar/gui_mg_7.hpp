#pragma once

#include "minigames/sentences/grammar/grammar_duel.hpp"
#include "minigames/sentences/grammar/grammar_rules.hpp"
#include "minigames/sentences/sentence_board.hpp"
#include "minigames/sentences/sentence_duel.hpp"
#include "minigames/speaking/board_parts.hpp"
#include "minigames/speaking/p_word_game.hpp"

#include <array>

namespace wb {

class btn_choice_box;

/// Grammar fill-the-blank. In each of two rounds the learner looks at a picture, then fills the gap of four sentences
/// about it by picking one of four answers before ten seconds run out. The fourth sentence of a round is worth double.
/// An answer scores less for each second it took; 250 points make five stars.
///
/// As a duel both players see the same picture and questions at the same time and score their own picks by their own
/// speed; the higher total wins. The opponent is a learner found by matchmaking or a friend's challenge, whose steps
/// come through the duel session (`GrammarDuel`), or the bot.
class gui_mg_7 : public Kind<gui_mg_7, p_word_game>, public sentence_duel<gui_mg_7, GrammarDuel, GrammarDuelGame> {
public:
    enum Event {
        search_cancelled = 2,
        mode_chosen = 4,
        take_pick_event = 5,
        clock_ran_out = 7,
        finish = 9,
        restart = 14
    };

    /// Where a round is, for what is drawn.
    enum class Phase {
        waiting,
        choosing,
        searching,
        intro,
        picture,
        countdown,
        picture_away,
        question,
        cleared,
        results
    };

    /// Against a live opponent the game holds at these steps until the session shows both players ready.
    enum class Hold { none, round_start, after_answers };

    struct Question {
        std::string prompt;   ///< In the upper balloon.
        std::string sentence; ///< With its gap, in the lower balloon.
        std::vector<std::string> choices;
        std::string answer;
    };

    struct Record {
        int question_id = 0;
        Sprite picture; ///< Empty when its file could not be loaded: the card then shows that no picture came.
        std::array<Question, grammar::questions_per_record> questions;
    };

    std::vector<Record> records; ///< One for each round.
    std::string s_category_name_for_draw;
    int mode = 0; ///< 0 until chosen, 1 alone, 2 in a duel.
    Ref<btn_parent> solo_button;
    Ref<btn_parent> duel_button;

    Phase phase = Phase::waiting;
    int curr_round = 1;
    int curr_question = 0;     ///< Of the game, 0 to 7: one more with each answer.
    std::vector<int> q_passed; ///< The record's questions still to be asked, 0 to 3, in the order they come.
    Question shown;            ///< The question on the board.
    bool is_bonus_round = false;

    bool timer_stat = false; ///< The clock runs and picks are taken.
    int curr_timer = grammar::timer_round;
    int count_down = -1;
    std::string picked;

    // One entry for each question of the game.
    std::vector<std::string> l_word = std::vector(grammar::questions_per_game, std::string(grammar::not_picked));
    std::vector<int> l_iscorrect = std::vector(grammar::questions_per_game, 0);
    std::vector<std::string> q_answer = std::vector(grammar::questions_per_game, std::string("Blank"));

    int p_score = 0;
    int wrong_in_round = 0;
    int star_won = 0;
    std::string leaderboard_score; ///< "Online" or "Offline", as the game began.

    // The duel.
    Hold hold = Hold::none;
    bool p_select = false; ///< The player has picked in the question on screen.
    bool e_select = false; ///< The opponent has.
    int previous_answer = -1;
    std::string previous_picked;
    int e_score = 0;
    int e_star_won = 0;
    std::vector<std::string> e_word = std::vector(grammar::questions_per_game, std::string(grammar::not_picked));
    std::vector<int> e_iscorrect = std::vector(grammar::questions_per_game, 0);

    /// A pick that one of the answers took; false when the question is not taking picks.
    bool take_pick(std::string text, bool is_right);
    /// The opponent's press on an answer; false when the question takes none from it.
    bool take_opponent_pick(std::string text, bool is_right);

    std::array<Ref<btn_choice_box>, grammar::choices> choice_buttons() const { return buttons; }
    int buttons_layer() const { return elements_layer(); }

private:
    void on_create() override;
    void on_destroy() override;
    void on_questions_ready() override;
    void on_opened() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_closing() override;
    bool is_running() const override;

    std::optional<Record> read_record(int question_id);
    void show_mode_choice();
    void take_mode(int chosen);
    void begin_solo();

    // grammar_duel_flow.cpp: the duel's side of the game.
    int duel_game() const override { return 7; }
    void duel_bot_ready() override;
    void duel_opponent_pick(const OpponentPick& pick) override;

    void duel_confirmed(bool host) override;
    bool take_host_round(const GrammarHostRound& round) override;
    void both_ready() override;
    GrammarQuestionAt question_on_screen() const override;
    std::optional<GrammarOwnAnswer> own_answer() const override;
    void take_opponent_answer(const std::string& picked, int claimed_score) override;

    void begin_duel();
    void stop_search();
    void write_host_round();
    void hold_at(Hold step);
    void resume();
    void hand_choices_to_opponent();
    void apply_opponent_answer();
    void duel_time_out();
    void settle_question();
    void after_answers();
    void show_duel_results();
    void draw_duel_opponent() const;

    // The steps of a round, each of which schedules the next.
    void start_round();
    void show_picture();
    void count_in();
    void count_tick();
    void hide_picture();
    void ask_question();
    void label_buttons();
    void start_clock();
    void time_out();
    void score_pick();
    void clear_question();
    void next_step();
    void show_results();

    void load_question(int number);
    void show_next_question();
    void make_buttons();
    void remove_buttons();

    // grammar_drawing.cpp
    void draw_play() const override;
    void draw_board() const;
    void draw_card() const;
    /// Has the round's picture decoded from now on, so that it is there when it opens.
    void foresee_picture() const;
    void draw_clock_panel(int seconds) const;
    void draw_question() const;
    void draw_effects() const;

    std::array<Ref<btn_choice_box>, grammar::choices> buttons;
    std::optional<std::pair<std::string, int>> waiting_opponent_answer; ///< Taken in before this side asked.
    int asked = 0;        ///< The game's index of the question on screen, 0 to 7.
    int shown_number = 0; ///< The record's question on screen, 0 to 3.
    bool last_right = false;
    double card_grow = 0;    ///< The picture's card, from nothing to full size.
    double picture_open = 0; ///< The picture opening out sideways, and closing again.
    double texts_alpha = 0;
    double double_alpha = 0; ///< The "x2" of a right bonus answer.
    double time_up_alpha = 0;
};

} // namespace wb
