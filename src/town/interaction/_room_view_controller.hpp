#pragma once

#include "runtime/object.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {

/// The town's camera. A finger, the arrow keys and the stick pan it; a pinch, the wheel and the slider zoom it.
/// Locks are not counted: one unlock frees it.
class _room_view_controller : public Kind<_room_view_controller>, public WindowListener {
public:
    using enum camera_event::Event;
    enum class Direction { none = -1, left = 1, up = 2, right = 3, down = 4 };

    static constexpr double zoom_min = 0.3;
    static constexpr double zoom_max = 1;
    static constexpr double z_range = zoom_max - zoom_min;

    double zoom_level = 0.65; ///< The share of the town's width that is on screen.
    Vec2 centre;              ///< This and the zoom take effect with the event `apply`.

    bool lock_ = false;
    bool lock_soft = false;       ///< It moves only towards the screen edge that the finger is near.
    bool v_controls_only = false; ///< Fingers belong to a menu's tools.
    bool do_touch = true;
    Direction input = Direction::none; ///< From the stick; used once.

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_window_opened() override { user_event(lock); }
    void on_windows_closed() override { user_event(unlock); }
    void on_step() override;
    void on_wheel(int notches_up) override;

    void update_view();
    void zoom_by(double change);
    void pan_by(Vec2 offset);
    void follow_fingers(std::optional<Vec2> forced_direction);
    void follow_keys();

    std::optional<Vec2> anchor; ///< Where the dragging finger was at the last move.
    bool pinching = false;
    double prvDist = 0;
};

} // namespace wb
