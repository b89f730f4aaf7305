#pragma once

#include "runtime/object.hpp"

#include <string>

namespace wb {

/// Shows a value between a minimum and a maximum as a fill in a rounded trough, with a text over it. Its creator
/// writes `progress` whenever the value changes.
class ui_progress_bar : public Kind<ui_progress_bar> {
public:
    enum Event { start_following = 1 };

    double progress = 0;
    double progress_min = 0;
    double progress_max = 100;

    double width = 200;
    double height = 50;
    double progress_height = 30;
    double x_offset_progress = 10; ///< The gap between the fill and the trough's end.
    double progress_width_min = 25;
    bool right_to_left = false;

    Sprite back_sprite;
    Sprite front_sprite;
    int back_sprite_image_index = 0;
    int front_sprite_image_index = 0; ///< A `tone::` with the standard fill.

    std::string text;
    double text_size = 26;
    bool is_disabled = false; ///< Drawn in silver.

    Ref<> _parent; ///< It moves and hides with this, at the offset noted by start_following.

    /// 0 at the minimum.
    double progress_width() const;
    Rect bounds() const override;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_end_step() override;
    void on_draw_interface() override;

    Vec2 parent_offset;
};

/// Name what differs, in this order.
struct ProgressBarOptions {
    double progress = 0;
    double max = 100;
    double min = 0;
    double width = 200;
    double height = 50;
    double fill_height = 0; ///< 0 leaves a rim in proportion to the height.
    int tone = -1;          ///< Below 0 is green.
    bool right_to_left = false;
};

Ref<ui_progress_bar> scp_progress_bar_create(double x, double y, int layer, const ProgressBarOptions& options = {});

} // namespace wb
