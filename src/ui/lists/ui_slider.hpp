#pragma once

#include "runtime/object.hpp"

#include <vector>

namespace wb {

class ui_slider_handle;

/// An upright scroll bar, centred on its position. Its creator sets the fields in the frame it makes the bar, and then
/// reads `percentage`. A list is better served by a ui_scroller, which brings one of these along.
class ui_slider : public Kind<ui_slider> {
public:
    enum Event { build = 0 };

    double length = 145;
    bool handle_use_global_mouse_event = false; ///< On a phone, a drag anywhere scrolls.
    bool follows_wheel = true;                  ///< On a PC, a notch anywhere moves it by a tenth.
    std::vector<Target> handle_ignore_scroll_if_objects_exist_arr;

    double share = 0;   ///< How far down the handle is, from 0 to 1.
    int percentage = 0; ///< The same as a whole number.
    Ref<ui_slider_handle> handle;

    /// Clamped.
    void set_share(double value);

    /// The limits of the handle's centre.
    double top_y() const;
    double bot_y() const;

    /// Whether something in front has the pointer.
    bool is_blocked() const;
    Rect bounds() const override;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_press() override;
    void on_wheel(int notches_up) override;
    void on_draw_interface() override;
};

/// The knob of a scroll bar.
class ui_slider_handle : public Kind<ui_slider_handle> {
public:
    Ref<ui_slider> parent;
    bool grab = false;

    /// From now until the release it follows the pointer, or runs against it so that the rows follow the finger.
    void take_hold(bool against_the_finger);

private:
    void on_create() override;
    void on_press() override;
    void on_global_press() override;
    void on_step() override;
    void on_end_step() override;
    void on_draw_interface() override;

    double yy = 0;        ///< Its own height at the press,
    double start_m_y = 0; ///< and the pointer's.
    double direction = 1;
};

Ref<ui_slider> scp_create_scroll_bar(double x, double y, int layer, double length, bool use_global_mouse_event = false);
void scp_move_slider_to_percentage(ui_slider& slider, double percent);

} // namespace wb
