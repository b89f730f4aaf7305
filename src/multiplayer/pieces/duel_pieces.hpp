#pragma once

#include "runtime/object.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <array>

namespace wb {

/// The solo or duel button of a duel game's mode choice. A press (not under a confirm dialog) writes its `mode` into
/// the target's `action_id` and tells target and parent; its label is always read aloud and never drawn.
class btn_play_mode : public Kind<btn_play_mode, btn_parent> {
public:
    static constexpr int solo = 1;
    static constexpr int duel = 2;

    int mode = solo;

    /// On the card's foot, below its picture window.
    Rect caption_area() const override;

private:
    void on_create() override;
    void on_release() override;
    void on_dispatch() override;
};

/// The spinner that stands where the opponent's card will be while a duel searches; also a plain busy sign.
class obj_loading_screen : public Kind<obj_loading_screen> {
private:
    void on_create() override;
    void on_draw_interface() override;
};

/// Five heads in a row that swell and shrink in turn while the grammar game loads.
class mg_loading_animation : public Kind<mg_loading_animation> {
public:
    static constexpr int heads = 5;
    static constexpr double spacing = 90;

private:
    void on_create() override;
    void on_draw_interface() override;

    std::array<double, heads> scales{};
};

/// The burst of eight stars over a dimmed screen on a right answer to a double-points question; without stars and
/// with a large emoji when a question's time runs out.
class obj_double_points_firework_effect : public Kind<obj_double_points_firework_effect> {
public:
    struct Star {
        Vec2 to;
        double scale;
        double angle;
    };
    static constexpr std::array<Star, 8> stars{{{{135, -80}, 0.8, 66},
                                                {{40, -50}, 0.5, 33},
                                                {{0, -82}, 1, 222},
                                                {{-100, 30}, 0.8, 123},
                                                {{120, 60}, 0.4, 211},
                                                {{40, 70}, 0.9, 11},
                                                {{-90, 60}, 0.9, 55},
                                                {{-140, 50}, 0.4, 99}}};

    bool draw_firework_effect = true;
    double scale = 1;

    /// The time-up form: the large emoji 160 above the centre, without stars.
    static Ref<obj_double_points_firework_effect> time_up(int layer);

private:
    void on_create() override;
    void on_destroy() override;
    void on_draw_interface() override;

    std::array<double, stars.size()> progress{}; ///< Of each star, from the centre (0) to its place (1).
    double star_alpha = 0;
};

} // namespace wb
