#pragma once

#include "runtime/object.hpp"

namespace wb {

/// Opens a chest over the whole screen, or after "collect all" four of them, and sends the reward's icon flying out
/// of it. What it shows was credited before it starts; it removes itself.
class reward_animation : public Kind<reward_animation> {
public:
    enum Event { start = 2 };

    int reward_type = 0;            ///< The chest's kind.
    int chest_item_image_index = 0; ///< 0 cash, 1 stars, 2 experience.
    bool is_collect_all = false;

    /// Drawn open, which it is before it starts too.
    bool is_open() const { return first_part_animation; }

    // What moves, named as the animation's tables name them.
    double image_alpha_1 = 0;         ///< The whole animation's opacity.
    double image_alpha_9 = 0;         ///< The black over the screen.
    double image_alpha_10 = 0;        ///< The white flash over everything.
    double rotation_index = 0;        ///< The closed chest's tilt, in degrees.
    double image_xscale_7 = 2;        ///< The closed chest's scale.
    double image_xscale_5 = 0.8;      ///< The lights round the closed chest.
    double image_xscale_4 = 1;        ///< The reward's icon.
    double x_star1 = 60;              ///< How far the open chest and its rays sit below the centre.
    double y_star1 = 0;               ///< How far the icon has risen (up is negative).
    double x_star2 = 0;               ///< The rays' angle.
    bool first_part_animation = true; ///< The open chest is drawn: before the start, and once it opened.

    static constexpr double x_closer_chests = 80;
    static constexpr double x_farther_chests = 220;
    static constexpr double x_light_offset = 20;

private:
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void shake_closed();
    void open_up();
    void set_tabs_listening(bool listening, double alpha, Seconds fade);
    void draw_closed(Vec2 centre, int chest, double scale, double mirror) const;
    void draw_open(Vec2 centre, int chest, int icon, double scale, double mirror) const;
    void draw_single(Vec2 centre) const;
    void draw_four(Vec2 centre) const;
};

/// Pops up the icon of a gift, flashes it white and sends it off the top of the screen.
class gift_animation : public Kind<gift_animation> {
public:
    enum Event { play = 0, prepare = 1, end = 2 };

    int image_index_gift = 0;  ///< 0 cash, 1 stars, 2 experience.
    double image_xscale_1 = 0; ///< The icon's scale.
    double image_alpha_0 = 0;  ///< The white copy over it.
    double y1 = 0;             ///< Where the icon is.
    bool destroyed = false;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;
};

} // namespace wb
