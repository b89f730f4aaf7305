#pragma once

#include "core/timers.hpp"
#include "minigames/speaking/board_parts.hpp"
#include "minigames/speaking/p_word_game.hpp"

namespace wb {

class btn_mg_12_inherited_mic1;
class mg12_word_pages;

/// Hear and say. The learner has one minute to repeat five words, and each charges a robot, which flies off at the end
/// if it has three. A skipped word comes back once, after the others.
class gui_mg_12 : public Kind<gui_mg_12, p_word_game> {
public:
    enum Event { action = 5, tick = 6, microphone_pressed = 7, restart = 8, finish = 9 };
    enum Action { say_again = 13, skip = 14 };

    static constexpr int total_round = 5;
    static constexpr int round_duration = 60;

    struct Slot : PictureWord {
        Outcome round_status = Outcome::open;
        int skips = 0;
        std::string spoken_word;
    };

    std::vector<Slot> slots;
    int word_index = 0;
    int cur_time = round_duration;
    int skip_count = 0;
    bool is_collect = false;
    bool is_changing_word = false; ///< The word on screen is done with; nothing more counts for it.
    bool timeup = false;           ///< Play has ended, by the clock or with the last word.
    Seconds fly_speed{};           ///< The time the flight takes; none for a hop.

    Ref<btn_mg_12_inherited_mic1> microphone;
    Ref<btn_parent> skip_button;
    Ref<btn_parent> replay_button;

private:
    static constexpr Vec2 card_at{880, 330};
    static constexpr Rect word_box = Rect::centred(card_at.x, 96, 400, 108);

    void on_create() override;
    void on_destroy() override;
    void on_questions_ready() override;
    void on_opened() override;
    void on_closing() override;
    void on_step() override;
    void on_user_event(int event) override;

    /// A single letter is shown, spoken and listened for as a capital.
    std::string word() const;
    void show_word();
    void speak_again();
    void take_right_answer();
    void skip_word();
    void slide_card(Seconds until_next);
    void next_word();
    void count_second();
    void end_play();
    void launch();
    void show_results();
    void toggle_word_pages();

    // hear_and_say_listening.cpp
    void prepare_speech();
    void listen();
    void give_up_listening_after(Seconds wait);
    void scp_mg12_stt_responder(const SpeechResponse& response);
    void check(const std::string& ret_text);

    // hear_and_say_drawing.cpp
    void draw_play() const override;
    void draw_countdown() const;
    void draw_robot() const;
    void draw_card() const;

    TimerGuid countdown;
    bool clock_held = false; ///< By a dialog.
    DelayedCall listening_limit;
    Ref<mg12_word_pages> pages;

    double card_shift = 0; ///< From -1, gone to the left, to 1, gone to the right.
    double flash = 0;
    double power_shown = 0;
    double explosion = 0;
    double sad_face = 0;
    double altitude = 0;
    bool has_flames = false;
};

} // namespace wb
