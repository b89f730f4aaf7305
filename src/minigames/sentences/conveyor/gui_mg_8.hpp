#pragma once

#include "core/timers.hpp"
#include "minigames/sentences/conveyor/reveal_cover.hpp"
#include "minigames/speaking/board_parts.hpp"
#include "minigames/speaking/p_word_game.hpp"

#include <array>

namespace wb {

class btn_mg_8_inherited_mic;
class obj_mg_8_hint;

/// The picture belt. In each of five rounds a picture rides in on a conveyor belt under a dark cover, which then
/// breaks away square by square while the learner presses the microphone and says the picture's word. Light bulbs
/// fill in letters of the word. Each word said rightly is worth 50 points.
class gui_mg_8 : public Kind<gui_mg_8, p_word_game> {
public:
    enum Event { mode_chosen = 4, action = 5, microphone_pressed = 7, restart = 8, finish = 11 };
    enum Action { use_hint = 11 };

    static constexpr int max_round = 5;
    static constexpr int max_hints = 3;
    static constexpr int score_step = 50;
    static constexpr int reveal_time = 5;
    static constexpr double belt_pattern = 64; ///< The belt's stripes repeat after this many pixels.

    /// Where the game is, for what is drawn.
    enum class Phase { waiting, choosing, countdown, round, results };

    std::vector<PictureWord> rounds; ///< In the order they are played.
    std::string s_category_name_for_draw;
    int mode = 0; ///< 0 until chosen, 1 alone. TODO(multiplayer): 2 in a duel.
    Ref<btn_parent> solo_button;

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

    Ref<btn_mg_8_inherited_mic> b_mic;
    std::array<Ref<obj_mg_8_hint>, max_hints> hints;

    const PictureWord& current() const { return rounds[curr_round - 1]; }
    std::string word() const;

private:
    void on_create() override;
    void on_questions_ready() override;
    void on_opened() override;
    void on_step() override;
    void on_user_event(int event) override;
    bool is_running() const override;

    void take_mode(int chosen);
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
