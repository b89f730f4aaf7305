/*
 * Runs an upright scroll bar as two instances: a track that keeps the position as a share from 0
 * to 1, and a handle created a frame later. Wheel notches and a held handle both go through
 * set_share, and at the end of each step the handle places itself from the share, so setting the
 * share moves the handle too. The track takes no press until the handle exists, and the handle
 * destroys itself once its parent is gone.
 */
#include "ui/lists/ui_slider.hpp"

#include "art/widgets.hpp"
#include "core/globals.hpp"
#include "runtime/input.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double track_width = 14;
constexpr double touch_width = 44;
constexpr double handle_inset = spr::scroll_handle.height / 2 - 6;
constexpr double wheel_share = 0.1;
constexpr Seconds grow_time = 0.3s;

} // namespace

void ui_slider::on_create()
{
    set_scale(0);
    // Waits a frame because scp_create_scroll_bar sets the length only after create has returned,
    // and the handle's place depends on it.
    event_after(Frames{1}, build);
}

void ui_slider::on_destroy()
{
    destroy_instance(handle);
}

void ui_slider::on_user_event(int event)
{
    if (event != build || handle) return;
    handle = create<ui_slider_handle>(x, top_y(), elements_layer());
    handle->parent = this;
    tween_scale().to(1).over(grow_time).ease(Ease::in_quad);
}

void ui_slider::set_share(double value)
{
    share = std::clamp(value, 0.0, 1.0);
    percentage = to_int(round_even(share * 100));
}

double ui_slider::top_y() const
{
    // At least 1 above the centre, so bot_y() - top_y() is at least 2 and the handle's on_step
    // cannot divide by zero on a very short bar.
    return y - std::max(1.0, length / 2 - handle_inset);
}

double ui_slider::bot_y() const
{
    return 2 * y - top_y();
}

bool ui_slider::is_blocked() const
{
    // A hidden bar counts as blocked too. A drag already under way does not ask this again and
    // goes on until the release.
    return !visible || is_behind_dialog(*this) ||
           scp_ignore_click_if_object_exists(handle_ignore_scroll_if_objects_exist_arr);
}

Rect ui_slider::bounds() const
{
    return Rect::centred(x, y, touch_width, length);
}

// A press on the bare track fetches the handle.
void ui_slider::on_press()
{
    if (!handle || is_blocked() || handle->is_under_pointer()) return;
    // Moved before take_hold, which records this height as the start of the drag; the handle then
    // goes on from the press without a jump.
    handle->y = std::clamp(pointer().position.y, top_y(), bot_y());
    handle->take_hold(false);
}

void ui_slider::on_wheel(int notches_up)
{
    // Up is towards 0: from a share of 0.5, two notches up give 0.3.
    if (follows_wheel && global().isPC && !is_blocked()) set_share(share - notches_up * wheel_share);
}

void ui_slider::on_draw_interface()
{
    const Placed local(placement());
    draw_rounded_rectangle(Rect::centred(0, 0, track_width, length), track_width / 2, colour::sand);
}

void ui_slider_handle::on_create()
{
    sprite_index = spr::scroll_handle;
    hit_size = {touch_width, spr::scroll_handle.height};
    tween_scale().from(0).to(1).over(grow_time).ease(Ease::in_quad);
}

void ui_slider_handle::take_hold(bool against_the_finger)
{
    grab = true;
    yy = y;
    start_m_y = pointer().position.y;
    direction = against_the_finger ? -1 : 1;
}

void ui_slider_handle::on_press()
{
    if (parent && !parent->is_blocked()) take_hold(false);
}

void ui_slider_handle::on_global_press()
{
    // A handle that is already held keeps the direction it was given.
    if (grab || global().isPC || !parent) return;
    if (parent->handle_use_global_mouse_event && !parent->is_blocked()) take_hold(true);
}

void ui_slider_handle::on_step()
{
    if (!grab || !parent) return;
    // With limits 240 and 360, a handle taken at 270 and a pointer 30 lower give 300, a share of
    // 0.5. Against the finger the same move gives 240, a share of 0.
    const double wanted = yy + direction * (pointer().position.y - start_m_y);
    parent->set_share((wanted - parent->top_y()) / (parent->bot_y() - parent->top_y()));
    // Read last, so the movement in the frame of the release still counts.
    grab = pointer().down;
}

void ui_slider_handle::on_end_step()
{
    if (!parent) return destroy();
    move_to({parent->x, std::lerp(parent->top_y(), parent->bot_y(), parent->share)});
}

void ui_slider_handle::on_draw_interface()
{
    if (!parent || !parent->visible) return;
    image_alpha = parent->image_alpha;
    draw_self();
}

Ref<ui_slider> scp_create_scroll_bar(double x, double y, int layer, double length, bool use_global_mouse_event)
{
    const auto slider = create<ui_slider>(x, y, layer);
    slider->length = length;
    slider->handle_use_global_mouse_event = use_global_mouse_event;
    return slider;
}

void scp_move_slider_to_percentage(ui_slider& slider, double percent)
{
    slider.set_share(percent / 100);
}

} // namespace wb
