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

    bool is_open() const { return opened; }

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void shake_closed();
    void open_up();
    void set_tabs_listening(bool listening, double alpha, Seconds fade);
    void draw_single(Vec2 centre) const;
    void draw_four(Vec2 centre) const;

    bool opened = false;
    double overall_alpha = 0;
    double dimming = 0;
    double flash = 0;
    double tilt = 0;
    double chest_offset = 60;
    double icon_offset = 0;
    double icon_rise = 0;
    double icon_scale = 1;
    double sunray_angle = 0;
};

/// Pops up the icon of a gift, flashes it white and sends it off the top of the screen.
class gift_animation : public Kind<gift_animation> {
public:
    enum Event { play = 0, prepare = 1, end = 2 };

    int image_index_gift = 0; ///< 0 cash, 1 stars, 2 experience.

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    double icon_scale = 0;
    double white_alpha = 0;
    double y1 = 0;
    bool destroyed = false;
};

} // namespace wb
