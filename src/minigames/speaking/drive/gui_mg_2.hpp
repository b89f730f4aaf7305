#pragma once

#include "minigames/speaking/board_parts.hpp"
#include "minigames/speaking/p_word_game.hpp"

#include <array>

namespace wb {

class btn_complex_mic;
class btn_listen;

/// Speak-to-drive. Six words, one a round: the learner says each into the microphone, and a right one speeds her car
/// up by 10 and takes it past the car in the other lane, while a wrong one slows it down. A clock counts the race.
/// Afterwards each word can be heard and said again in the review.
class gui_mg_2 : public Kind<gui_mg_2, p_word_game> {
public:
    enum Event {
        answer_step = 3,
        microphone_pressed = 4,
        hear_word = 5,
        end = 7,
        traffic = 8,
        finish = 9,
        restart = 13,
        close_word_panel = 14
    };
    enum Lane { stay = 0, to_top = 1, to_bottom = 2 };

    static constexpr int iRounds = 6;
    static constexpr int min_spd = 10;
    static constexpr int max_spd = 110;
    static constexpr int most_errors_in_a_row = 3;

    struct Round {
        int question_id = 0;
        std::string word; ///< As shown: a single letter in capitals, a longer word in small letters.
    };

    std::vector<Round> rounds;
    int iRound = 0;                     ///< From 1 while playing; iRounds + 1 after the last answer.
    std::array<int, iRounds> rd_data{}; ///< Per round: -1 open, 0 failed, or the lane it passed to.
    std::string s_down_word;            ///< The word on the board; "" after the last answer.
    std::string ret_text;               ///< What the last recognition gave back; "<error>" after too many errors.
    bool user_input = false;            ///< An answer has come.
    int i_try_again_count = 0;          ///< Recognition errors in a row in this round.
    int iSpeed = 0;                     ///< In mph.
    int iTime = 0;                      ///< Seconds of play.
    bool iGameStarted = false;
    bool game_over = false;
    bool player_is_top = true;
    int action = to_top; ///< The lane order of the last answer.

    Ref<btn_complex_mic> microphone;

    bool traffic_lane_is_top() const { return traffic_lane == 0; }
    double traffic_position() const { return traffic_x; }

    /// Paused while a dialog is open: the exit question, or the one that says the microphone is missing.
    bool is_paused() const;

    /// Stops the traffic where it is and the microphone with it, or lets both go on.
    void scp_mg_2_toggle_pause();

private:
    void on_create() override;
    void on_destroy() override;
    void on_questions_ready() override;
    void on_opened() override;
    void on_step() override;
    void on_user_event(int event) override;

    void run_answer_step();
    void judge_answer();
    void apply_speed();
    void start_play();
    void next_round();
    void change_lane();
    void send_traffic();
    void end_play();
    void show_results();

    // drive_listening.cpp
    void listen();
    void give_up_listening_after(Seconds wait);
    void scp_mg2_stt_responder(const SpeechResponse& response);
    void take_error();

    // drive_review.cpp
    void toggle_review_list();
    void scp_mg_2_review_process_click_helper();
    void say_review_word();
    void hear_review_word();
    void take_review_answer(const SpeechResponse& response);
    void scp_mg_2_close_review_word_helper();

    // drive_drawing.cpp
    void draw_play() const override;
    void draw_road() const;
    void draw_dashboard() const;

    DelayedCall listening_limit;
    bool is_listening = false;
    bool was_paused = false;
    Tween passing; ///< Of the traffic car.

    // The scene.
    double car_x = -255;
    double car_lane = 0; ///< From 0, the top lane, to 1, the bottom one.
    double traffic_x = 1194;
    double traffic_lane = 1;
    int traffic_frame = 1;
    double far_offset = 0;
    double road_offset = 0;
    int far_speed = 0;
    int road_speed = 0;
    double wheel_angle = 0;
    double wheel_speed = 3;
    double needle = 0; ///< Degrees clockwise from the left.
    double verdict = 0;
    bool verdict_right = false;

    // The word panel of the review.
    Ref<btn_listen> listen_button;
    Ref<btn_listen> speak_button;
    bool is_hearing = false; ///< The word is being said; the panel's buttons wait.
};

} // namespace wb
