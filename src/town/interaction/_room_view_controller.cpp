/*
 * Moves the view over the town and keeps it inside the town's area. Each step drops a finished
 * gesture, then applies the locks, then lets fingers and keys pan or zoom; wheel and pinch go
 * through the same zoom events as other callers. Changes to the centre or the zoom end in
 * `update_view`, which clamps both and writes the shared `town_camera`.
 */
#include "town/interaction/_room_view_controller.hpp"

#include "runtime/input.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/cell.hpp"
#include "town/interaction/camera_lock.hpp"
#include "town/interaction/neighbours.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double zoom_inc = 0.05;
constexpr double move_step_ui = 7;
constexpr double move_step_touch = 48; ///< The longest drag step when the whole town shows.
constexpr double min_act_dist = 5;
constexpr double min_act_dist_pinch = 5;
constexpr Vec2 edge_band{192, 108};

/// -1, 0 or 1 on each axis, or nothing away from the edges.
std::optional<Vec2> direction_of_edge(Vec2 point)
{
    const auto side = [](double at, double band, double length) {
        return at < band ? -1.0 : at > length - band ? 1.0 : 0.0;
    };
    const Vec2 direction{side(point.x, edge_band.x, screen_width), side(point.y, edge_band.y, screen_height)};
    return direction == Vec2{} ? std::nullopt : std::optional(direction);
}

} // namespace

void _room_view_controller::on_create()
{
    if (count<_room_view_controller>() > 1) return destroy();
    centre = town_area.centre();
    update_view();
}

void _room_view_controller::on_destroy()
{
    // Only the last camera to go shows the whole town again. A surplus one that destroys itself on
    // creation leaves the view of the first alone.
    if (!std::ranges::any_of(all<_room_view_controller>(), [this](const auto* other) { return other != this; }))
        town_camera() = town_area;
}

void _room_view_controller::on_user_event(int event)
{
    switch (event) {
    case apply: return update_view();
    case lock: lock_ = true; return;
    case unlock: lock_ = lock_soft = false; return;
    case soft_lock: lock_soft = true; return;
    case zoom_in: return zoom_by(-zoom_inc);
    case zoom_out: return zoom_by(zoom_inc);
    }
}

void _room_view_controller::on_wheel(int notches_up)
{
    for (int notch = 0; notch < std::abs(notches_up); ++notch) user_event(notches_up > 0 ? zoom_in : zoom_out);
}

void _room_view_controller::on_step()
{
    // Forgetting the anchor here keeps the next touch from panning by the distance between two
    // separate touches.
    if (v_controls_only || lock_ || !pointer().down) {
        anchor.reset();
        pinching = false;
        prvDist = 0;
    }
    // This stands before the return for the lock: while a menu has the fingers, keys and stick
    // still pan under a hard lock, except in the tutorial.
    if (v_controls_only && !(lock_ && in_tutorial_mode())) follow_keys();
    if (lock_) return;

    const std::optional<Vec2> forced = lock_soft ? direction_of_edge(pointer().position) : std::nullopt;
    if (lock_soft && !forced) return;
    if (!v_controls_only && do_touch && pointer().down) follow_fingers(forced);
    follow_keys();
}

void _room_view_controller::update_view()
{
    zoom_level = std::clamp(zoom_level, zoom_min, zoom_max);
    // Half the view's size, as the area is taken to start at 0, 0. With a width of 1000 and zoom
    // 0.5 it is 250, so the centre stays within 250 to 750; at zoom 1 only the middle is left. The
    // zoom must be clamped before this.
    const Vec2 half = town_area.centre() * zoom_level;
    centre = {std::clamp(centre.x, half.x, town_area.width - half.x),
              std::clamp(centre.y, half.y, town_area.height - half.y)};
    town_camera() = Rect::centred(centre.x, centre.y, 2 * half.x, 2 * half.y);
}

void _room_view_controller::zoom_by(double change)
{
    // The lock stops zoom steps but not the event `apply`, which goes straight to `update_view`.
    if (lock_) return;
    Analytics_SendEvent(change < 0 ? "MapZoomIn" : "MapZoomOut");
    zoom_level += change;
    update_view();
}

void _room_view_controller::pan_by(Vec2 offset)
{
    if (offset == Vec2{}) return;
    centre = centre + offset;
    update_view();
}

void _room_view_controller::follow_fingers(std::optional<Vec2> forced_direction)
{
    const Vec2 finger = pointer().position;
    if (pointer(1).down) {
        pinching = true;
        const double gap = distance(finger, pointer(1).position);
        if (std::abs(gap - prvDist) > min_act_dist_pinch) user_event(gap > prvDist ? zoom_in : zoom_out);
        prvDist = gap;
    }
    // Stays set until the first finger lifts, so the finger left over from a pinch does not start
    // to drag.
    if (pinching) return;
    if (!anchor) {
        anchor = finger;
        return;
    }

    const double longest = move_step_touch * zoom_level;
    const auto step = [longest](double moved) {
        // At zoom 0.5 the longest step is 24: a move of 30.7 gives 24, and one of 4.9 gives 0.
        return std::abs(moved) < min_act_dist ? 0 : std::clamp(std::trunc(moved), -longest, longest);
    };
    const Vec2 dragged{step(anchor->x - finger.x), step(anchor->y - finger.y)};
    // The anchor stays put on this return, so slow drags add up over several steps until they are
    // long enough.
    if (!forced_direction && std::max(std::abs(dragged.x), std::abs(dragged.y)) <= min_act_dist) return;
    // A forced move ignores the length of the drag: at zoom 0.65 it is 31 a step, even with the
    // finger still.
    pan_by(forced_direction ? *forced_direction * std::floor(longest) : dragged);
    anchor = finger;
}

void _room_view_controller::follow_keys()
{
    const Direction stick = std::exchange(input, Direction::none);
    const auto asked = [stick](Key key, Direction direction) { return key_down(key) || stick == direction; };
    const double across = asked(Key::left, Direction::left) ? -1 : asked(Key::right, Direction::right) ? 1 : 0;
    const double down = asked(Key::up, Direction::up) ? -1 : asked(Key::down, Direction::down) ? 1 : 0;
    pan_by(Vec2{across, down} * move_step_ui);
}

std::optional<CameraLock> camera_lock()
{
    const auto camera = first<_room_view_controller>();
    if (!camera) return std::nullopt;
    return CameraLock{.hard = camera->lock_, .soft = camera->lock_soft};
}

void restore_camera_lock(CameraLock before)
{
    const auto camera = first<_room_view_controller>();
    if (!camera) return;
    // A hard lock set since the snapshot survives, whereas the soft one goes back to what it was.
    camera->lock_ = camera->lock_ || before.hard;
    camera->lock_soft = before.soft;
}

} // namespace wb
