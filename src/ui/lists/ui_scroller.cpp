/*
 * Scrolls a column of rows in a window by drag, wheel or bar. These share scrolled, kept from 0 to
 * range(): a row keeps the start_y it has at the top of the list and on_end_step places it from
 * there, so moving a row means changing its start_y. A press sets held, and on_step then follows
 * the pointer or lets the speed glide out. The scroller owns its rows and destroys them in
 * clear().
 */
#include "ui/lists/ui_scroller.hpp"

#include "runtime/clipping.hpp"
#include "runtime/input.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double drag_threshold = 12;
constexpr double bar_gap = 22;
constexpr double end_margin = 5;
constexpr double least_wheel_step = 60;
constexpr double glide = 0.82;
constexpr double resting_speed = 0.5;

/// How far a row without bounds is taken to reach from its position.
constexpr double assumed_reach = 150;

} // namespace

void ui_scroller::add_row(Ref<> row)
{
    if (!row) return;
    // A button is still at scale 0 when it is added, so it is measured at its full size.
    const Vec2 scale{std::exchange(row->image_xscale, 1), std::exchange(row->image_yscale, 1)};
    const double bottom = std::max(row->y, row->bounds().bottom());
    row->image_xscale = scale.x;
    row->image_yscale = scale.y;
    // With the window at y 100, a row that ends at 340 makes the content 340 + 5 - 100 = 245 high.
    // Rows are to be laid out as for an unscrolled list, since their y is kept as start_y.
    content_height = std::max(content_height, bottom + end_margin - window.y);
    rows.push_back({.instance = row, .start_y = row->y});
    confine(row.id(), {window});
}

void ui_scroller::clear()
{
    for (const Row& row : std::exchange(rows, {})) {
        end_confinement(row.instance.id());
        destroy_instance(row.instance);
    }
    content_height = scrolled = speed = 0;
}

void ui_scroller::close_gap(double below, double distance)
{
    std::erase_if(rows, [](const Row& row) { return !row.instance; });
    // With rows at 20, 60 and 100, close_gap(60, 40) moves the last to 60 and leaves the others.
    for (Row& row : rows)
        if (row.start_y > below) row.start_y -= distance;
    content_height = std::max(0.0, content_height - distance);
    // Clamps again, as the range may have shrunk.
    scroll_to(scrolled);
}

void ui_scroller::on_destroy()
{
    clear();
    destroy_instance(slider);
}

void ui_scroller::on_room_end()
{
    destroy();
}

double ui_scroller::range() const
{
    return std::max(0.0, content_height - window.height);
}

void ui_scroller::scroll_to(double distance)
{
    scrolled = std::clamp(distance, 0.0, range());
    speed = 0;
}

bool ui_scroller::is_blocked() const
{
    return !visible || is_behind_dialog(*this) || scp_ignore_click_if_object_exists(ignore_click_arr);
}

std::optional<Vec2> ui_scroller::tapped_point() const
{
    if (!held || dragged || !pointer().released || !is_under_pointer() || is_blocked()) return std::nullopt;
    // Given in the rows' start_y terms: pointer y 150 with 80 scrolled is 230. held falls at the
    // first on_step with the pointer up, so ask before that.
    return pointer().position + Vec2{0, scrolled};
}

void ui_scroller::on_press()
{
    if (is_blocked()) return;
    held = true;
    speed = 0;
    press_y = pointer().position.y;
    press_offset = scrolled;
}

// The wheel works from anywhere, except from over another list.
void ui_scroller::on_wheel(int notches_up)
{
    const auto is_pointed_at = [](const ui_scroller* list) { return !list->is_blocked() && list->is_under_pointer(); };
    if (is_blocked() || (!is_under_pointer() && std::ranges::any_of(all<ui_scroller>(), is_pointed_at))) return;
    const double step = wheel_step > 0 ? wheel_step : std::max(least_wheel_step, range() / 10);
    scroll_to(scrolled - notches_up * step);
}

void ui_scroller::on_step()
{
    if (held) return follow_pointer();
    const double carried = std::abs(speed) > resting_speed ? speed * glide : 0;
    scroll_to(scrolled + carried);
    // scroll_to zeroes the speed, so it is written back afterwards. A speed of 0.6 moves about
    // 0.49 in this step and stops in the next.
    speed = carried;
}

void ui_scroller::follow_pointer()
{
    if (!pointer().down) {
        held = dragged = false;
        return;
    }
    const double moved = press_y - pointer().position.y;
    // Once 12 pixels are passed the drag lasts until the pointer is up, even if it comes back;
    // before that the press can still be a tap.
    dragged = dragged || (show_scroll() && std::abs(moved) >= drag_threshold);
    if (!dragged) return;
    const double before = scrolled;
    scroll_to(press_offset + moved);
    // The distance really moved, so a drag against the end of the list leaves no glide.
    speed = scrolled - before;
}

void ui_scroller::on_end_step()
{
    // The bar comes first: dragging its handle changes scrolled, from which the rows are placed.
    keep_bar();
    for (Row& row : rows) place(row);
}

void ui_scroller::keep_bar()
{
    if (!show_scroll()) return destroy_instance(slider);
    if (!slider) {
        slider = create<ui_slider>(0, 0, depth);
        slider->follows_wheel = false;
    }
    slider->move_to({window.right() + bar_gap, window.centre().y});
    slider->length = window.height;
    slider->visible = visible;
    slider->image_alpha = image_alpha;
    slider->handle_ignore_scroll_if_objects_exist_arr = ignore_click_arr;
    if (slider->handle && slider->handle->grab)
        scroll_to(slider->share * range());
    else
        slider->set_share(scrolled / range());
}

void ui_scroller::place(Row& row) const
{
    if (!row.instance) return;
    Object& instance = *row.instance;
    instance.y = row.start_y - std::round(scrolled);
    // Rows cannot be touched during a drag, so letting go over one does not tap it.
    confine(instance.id, {.area = window, .touchable = !dragged && !is_blocked()});

    const Rect box = instance.bounds().empty() ? Rect::centred(0, instance.y, 0, 2 * assumed_reach) : instance.bounds();
    const bool in_sight = visible && box.bottom() > window.y && box.y < window.bottom();
    // is_hidden marks a row that the scroller itself hid; one that something else hid stays hidden
    // when it comes into sight.
    if (in_sight && std::exchange(row.is_hidden, false)) instance.visible = true;
    if (!in_sight && std::exchange(instance.visible, false)) row.is_hidden = true;
}

Ref<ui_scroller> create_scroller(Rect window, int layer, double content_height)
{
    const auto scroller = create<ui_scroller>(window.centre(), layer);
    scroller->window = window;
    scroller->content_height = content_height;
    return scroller;
}

} // namespace wb
