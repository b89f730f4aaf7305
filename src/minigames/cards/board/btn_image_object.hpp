#pragma once

#include "ui/buttons/microphone_buttons.hpp"

#include <string>

namespace wb {

class p_card_game;

/// A picture card of the two card games: a picture, its word under it and the word's question id. In memory sequence
/// it fades in when the board is revealed, glows and speaks its word when the playback reaches it, and on a tap tells
/// its window, which judges the pick. In tap-and-say it starts closed; a tap opens it, speaks the word and listens for
/// it, and the card judges what was heard and tells its window. It has two attempts there in solo play.
class btn_image_object : public Kind<btn_image_object, p_stt_btn> {
public:
    // The button's own events keep their numbers, so the card's are the ones it leaves free.
    enum Event {
        dismiss = 0,
        listen = 1,
        verdict = 2,
        stop_listening = 10,
        hand_hint = 9,
        glow = 11,
        playback_end = 12,
        enable = 13,
        show = 14,
        reveal = 15
    };
    enum Alarm { to_lower_layer = 4 };
    enum ButtonFrame { plain = 0, right = 1, wrong = 2 };
    /// What the window reads of the card's state.
    enum Code { resting = 0, answered_right = 2, open = 6 };

    Ref<p_card_game> parent;
    int mg = 4;
    std::string word = "test";
    Sprite image; ///< Empty: the blank face shows.
    int question_id = -1;
    int frame_color = resting;
    int frame_color_index = resting;

    bool sequence_playing = true;
    bool dont_enable_button = false;
    bool hide = false;
    int sequence_number = -1;

    double image_alpha_2 = 0; ///< The picture; in tap-and-say below 1 until first opened.
    double image_alpha_3 = 0; ///< The word button and word; in tap-and-say the word.
    double image_alpha_4 = 0; ///< The "Speak!" panel.
    double image_alpha_7 = 0; ///< The tick or cross.
    double face_alpha = 1;    ///< The card's own face over the picture box.
    bool user_correct = false;
    int button_collor = plain;
    double blue_arrow_alpha = 0;
    double orange_arrow_alpha = 0;

    bool show_image = false;
    bool is_collect = false;
    int is_correct = -1;
    std::string ret_text;
    std::string s_listening_for_input;
    std::string s_mic_status;
    bool stt_thinking = false;
    int attemps_number = 2;
    int attemps_used = 0;
    bool draw_attempts = true;
    bool draw_hand_for_mg_4 = false;
    bool has_answer = false; ///< Tap-and-say: its entry is in the window's answer record.

    double x5 = 0;
    double y5 = 0;
    double image_xscale_4 = 0;
    double image_scale_1 = 0.6;
    double image_scale_2 = 1;

    bool is_sequence() const { return mg == 4; }
    bool is_grey() const { return !is_sequence() && attemps_used >= attemps_number && !user_correct; }

protected:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_press() override;
    void on_release() override;
    void on_enter() override;
    void draw_content() const override;

private:
    void fade_in_picture(bool with_face);
    void show_card();
    void tap_in_sequence();
    void tap_to_say();
    void start_listening();
    void judge();
    void put_hand_hint();
    void speak_word_later();

    // card_drawing.cpp
    void draw_picture() const;
    void draw_word_button(double alpha, double word_alpha) const;
    void draw_closed() const;
    void draw_listening() const;
    void draw_attempt_dots() const;

    Seconds fade_time{};
};

} // namespace wb
