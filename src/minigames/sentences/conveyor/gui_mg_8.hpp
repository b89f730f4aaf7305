#pragma once

#include "core/timers.hpp"
#include "minigames/sentences/conveyor/conveyor_duel.hpp"
#include "minigames/sentences/conveyor/reveal_cover.hpp"
#include "minigames/sentences/sentence_board.hpp"
#include "minigames/sentences/sentence_duel.hpp"
#include "minigames/speaking/board_parts.hpp"
#include "minigames/speaking/p_word_game.hpp"

#include <array>

namespace wb {

class btn_mg_8_inherited_mic;
class obj_mg_8_hint;

/// The picture belt. In each of five rounds a picture rides in on a conveyor belt under a dark cover, which then
/// breaks away square by square while the learner presses the microphone and says the picture's word. Light bulbs
/// fill in letters of the word. Each word said rightly is worth 50 points.
///
/// As a duel two learners get the same five pictures in the same order and each says the words; each side scores its
/// own right answers, and a right answer ends the opponent's turn. The opponent is a learner, whose answers come
/// through the duel session (`ConveyorDuel`), or the bot.
class gui_mg_8 : public Kind<gui_mg_8, p_word_game>, public sentence_duel<gui_mg_8, ConveyorDuel, ConveyorDuelGame> {
public:
    enum Event {
        search_cancelled = 2,
        mode_chosen = 4,
        action = 5,
        microphone_pressed = 7,
        restart = 8,
        finish = 11,
        answer_window_ended = 12
    };
    enum Action { use_hint = 11 };

    static constexpr Seconds respond_time = 10s;     ///< This player's answer window after the opponent's wrong answer.
    static constexpr Seconds opponents_time = 10.5s; ///< The opponent's, shown after this player's answer.
    static constexpr std::string_view timed_out = "Timed out!";

    static constexpr int max_round = 5;
    static constexpr int max_hints = 3;
    static constexpr int score_step = 50;
    static constexpr int reveal_time = 5;
    static constexpr double belt_pattern = 64; ///< The belt's stripes repeat after this many pixels.

    /// Where the game is, for what is drawn.
    enum class Phase { waiting, choosing, searching, countdown, round, results };

    std::vector<PictureWord> rounds; ///< In the order they are played.
    std::string s_category_name_for_draw;
    int mode = 0; ///< 0 until chosen, 1 alone, 2 in a duel.
    Ref<btn_parent> solo_button;
    Ref<btn_parent> duel_button;

    Phase phase = Phase::waiting;
    int curr_round = 1;
    int count_down = 3;
    int reveal_cd = reveal_time;
    int time_when_answered = -1; ///< The clock at the answer; below 0 before it.
    bool reveal_start = false;   ///< The clock shows.
    bool revealin = false;       ///< The cover breaks away.
    bool is_collect = false;     ///< An answer is being heard.
    bool hints_clickable = false;
    int hints_used = 0;
    std::string input_txt;    ///< The letters on show: a blank where none is yet.
    std::vector<int> word_ar; ///< The places that no hint has filled.

    int p_score = 0;
    int r_passed = 0;
    int r_missed = 0;
    std::array<Outcome, max_round> rd_data{Outcome::open, Outcome::open, Outcome::open, Outcome::open, Outcome::open};
    std::vector<std::string> user_picked;
    std::vector<int> user_correct;
    int stars_won = 0;
    std::string leaderboard_score; ///< "Online" or "Offline", as the game began.

    // The duel.
    bool first_round = true;
    int e_score = 0;
    std::vector<std::string> enemy_picked; ///< One for each round, whichever came first: the answer or the time-out.
    std::vector<int> enemy_correct;
    int respond_time_draw = -5;   ///< This player's answer window, in whole seconds; -5 hides it.
    int opponents_time_draw = -5; ///< The opponent's.

    Ref<btn_mg_8_inherited_mic> b_mic;
    std::array<Ref<obj_mg_8_hint>, max_hints> hints;

    const PictureWord& current() const { return rounds[curr_round - 1]; }
    std::string word() const;

private:
    void on_create() override;
    void on_destroy() override;
    void on_questions_ready() override;
    void on_opened() override;
    void on_step() override;
    void on_user_event(int event) override;
    bool is_running() const override;

    void show_mode_choice();
    void take_mode(int chosen);
    void begin_rounds();

    // conveyor_duel_flow.cpp: the duel's side of the game.
    int duel_game() const override { return 8; }
    void duel_bot_ready() override;
    void duel_opponent_pick(const OpponentPick& pick) override;

    void duel_confirmed(bool host) override;
    bool take_host_rounds(const ConveyorHostRounds& rounds) override;
    void both_ready() override;
    int current_round() const override { return curr_round; }
    int own_answers() const override { return static_cast<int>(user_picked.size()); }
    int opponent_answers() const override { return static_cast<int>(enemy_picked.size()); }
    void take_opponent_answer(const std::string& picked, bool correct) override;

    void start_search();
    void stop_search();
    void show_match();
    void write_host_rounds();
    void start_duel_round();
    void take_bot_answer(bool right);
    void judge_in_duel(bool is_right, const std::string& heard);
    void time_out_answer_window();
    void give_up_turn();
    void end_duel_round();
    void update_duel_clocks();
    void show_duel_results();
    void draw_duel_opponent() const;
    void count_in();
    void count_tick();
    void make_buttons();
    void start_round();
    void open_round();
    void give_hint();
    void listen();
    void give_up_listening_after(Seconds wait);
    void scp_mg8_stt_responder(const SpeechResponse& response);
    void judge(const std::string& ret_text);
    void scp_mg8_next_round();
    void ride_out();
    void next_round();
    void show_results();
    void run_belt(double speed, Seconds how_long);

    // conveyor_drawing.cpp
    void draw_play() const override;
    void draw_belt() const;
    void draw_picture() const;
    void draw_letter_row() const;
    void draw_top() const;

    std::vector<PictureWord> served;  ///< In the recycler's order, which the host's record keeps.
    std::vector<int> round_positions; ///< Where each round's picture stands in `served`.
    DelayedCall bot_think;
    TimerGuid respond_timer;
    TimerGuid opponents_timer;
    bool round_ended = false; ///< The end-of-round step has run for the round on screen.

    RevealCover cover{320, 320, reveal_time};
    TimerGuid reveal_clock;
    DelayedCall listening_limit;
    double x1 = 0; ///< The playfield, sliding in.
    double x2 = 0; ///< The picture on the belt.
    double playfield_alpha = 0;
    double bgb_start = 0; ///< The belt's scroll.
    double bgb_sp = 0;    ///< Its speed in pixels a step, while it runs.
    double count_scale = 1.25;
    double verdict_alpha = 0;
};

} // namespace wb
