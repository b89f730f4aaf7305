#pragma once

#include "ui/panels/p_modal_gui.hpp"

namespace wb {

/// Celebrates the learner's new level, closes by itself, and has a reward card dealt for each level gained.
class gui_levelup : public Kind<gui_levelup, p_modal_gui> {
public:
    enum Event { open_or_close = 0, finish = 1 };

    int level = 1;
    int count_rewards = 1; ///< Flips of the card round.

private:
    void on_create() override;
    void on_destroy() override;
    void on_game_end() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void celebrate();
    void fade_away();
    void record_level();

    // How far each part has come, from 0 to 1.
    double rays = 0;
    double emblem = 0;
    double small_stars = 0;
    double stars_flight = 0;
    double number = 0;

    double emblem_scale = 1;
    bool is_the_one = false; ///< A second popup goes at once, without a trace.
};

} // namespace wb
