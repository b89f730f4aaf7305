#pragma once

#include "runtime/object.hpp"

#include <string>

namespace wb {

class p_card_game;

/// The round timer of the card games. Half a second after a result the window starts it; it plays the failure sound
/// for a lost round, waits 2 s (1.6 s in tap-and-say), clears the marks and hands the end of the round to the window.
/// The games never draw it.
class result_banner : public Kind<result_banner> {
public:
    enum Event { close = 0, round_over = 14, start = 15 };
    enum Alarm { round_time = 0 };

    Ref<p_card_game> window;
    bool correct = true;
    bool next_ = false; ///< A lost round advances too.
    bool _draw = false;
    double tile_alpha = 0;
    bool fading_out = false;
    bool is_imploding = false;

private:
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_draw_interface() override;

    void begin();
    void finish_round();
    void implode();
};

/// The "do not touch" sign over a dimmed board while memory sequence plays a sequence back. Its leaving starts the
/// round's clock. It takes no taps itself: the cards refuse them during the playback.
class do_not_touch : public Kind<do_not_touch> {
public:
    enum Event { pop_in = 0, pop_out = 1 };

    Ref<p_card_game> window;
    bool hide = true;
    bool is_visible = false;
    bool draw_black_screen = false;

private:
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void come_in();
    void go_out();
};

/// The ripple on both sides of a card that lights up.
class obj_card_wave_effect : public Kind<obj_card_wave_effect> {
private:
    void on_create() override;
    void on_draw_interface() override;

    std::array<double, 3> band_alpha{};
};

/// The banner in the middle of the tap-and-say board that says what to do, and fades away.
class obj_tap_card : public Kind<obj_tap_card> {
public:
    std::string text;
    bool stays = false; ///< It stays at full strength, as "Waiting for other player" does.

private:
    void on_create() override;
    void on_draw_interface() override;
};

} // namespace wb
