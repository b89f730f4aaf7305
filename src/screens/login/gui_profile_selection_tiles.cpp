/*
 * Positions, pages and scrolls the profile tiles from one shared cursor, acc_cur_disp_idx, the
 * index, counted from 1, of the first account on view. In the grid, turning a page moves the
 * cursor by a page and builds new tiles; in the column each account has a tile, and a scroll
 * slides them by one row. The step handler turns the wheel or a drag into scroll calls, and a lock
 * holds further calls off until a slide has ended.
 */
#include "core/numbers.hpp"
#include "runtime/input.hpp"
#include "screens/login/btn_profile_select.hpp"
#include "screens/login/gui_profile_selection.hpp"
#include "screens/login/welcome.hpp"
#include "screens/login/welcome_style.hpp"
#include "ui/panels/layout.hpp"

#include <algorithm>

// Where the tiles of the profile list stand, and how they scroll and page.
namespace wb {
namespace {

constexpr int column_rows = 3;
constexpr double bordery_top = 47;
constexpr double bordery_bot = 540;
constexpr double p_starty = 134;
constexpr double p_spacey = 159;
constexpr Seconds scroll_time = 0.5s;
constexpr Rect touch_area = Rect::centred(hosted_panel_centre.x, hosted_panel_centre.y, 635, 629);
constexpr Rect scroll_track{1224, 66, 10, 454};

struct Grid {
    int acc_col = 0;
    Vec2 first_tile;
};
constexpr Grid main_grid{3, {745.5, 171}};
constexpr Grid page_grid{5, {258, 262}};
constexpr int acc_row = 2;
constexpr Vec2 grid_spacing{191, 242};

} // namespace

bool gui_profile_selection::is_inside_band(Rect tile)
{
    // The whole tile must fit: one that crosses either border by a fraction is already outside.
    return tile.y >= bordery_top && tile.bottom() <= bordery_bot;
}

int gui_profile_selection::page_size() const
{
    return is_grid ? (show_more_page ? page_grid : main_grid).acc_col * acc_row : column_rows;
}

int gui_profile_selection::acc_page() const
{
    // With 6 tiles to a page, index 6 gives 5 / 6 + 1 = page 1 and index 7 gives 6 / 6 + 1 = page
    // 2.
    return (acc_cur_disp_idx - 1) / page_size() + 1;
}

int gui_profile_selection::acc_tot_page() const
{
    return page_count(acc_count, page_size());
}

Vec2 gui_profile_selection::place_of(int index) const
{
    // Negative for column tiles scrolled off the top: with the cursor at 3, account 1 stands at
    // 134 - 2 * 159 = -184.
    const int btn_pos = index - acc_cur_disp_idx;
    if (!is_grid) return {hosted_panel_centre.x, p_starty + p_spacey * btn_pos};
    const Grid& grid = show_more_page ? page_grid : main_grid;
    // In the main grid position 4 falls in row 1, column 1, at 936.5, 413.
    const int row = btn_pos / grid.acc_col;
    return grid.first_tile + Vec2{grid_spacing.x * (btn_pos % grid.acc_col), grid_spacing.y * row};
}

void gui_profile_selection::replace_tiles()
{
    // A pending page turn adds its tiles itself when its delay ends.
    if (closed || !arrived || view_change.pending()) return;
    dismiss_tiles();
    add_missing_tiles();
}

void gui_profile_selection::add_missing_tiles()
{
    // The column builds tiles outside the view too, so that scroll has them to slide in. A last
    // grid page may be short: with 8 accounts and 6 to a page, page 2 runs from 7 to 8.
    const int from = is_grid ? acc_cur_disp_idx : 1;
    const int to = is_grid ? std::min(acc_count, from + page_size() - 1) : acc_count;
    const auto shown = all<btn_profile_select>();
    for (int index = from; index <= to; ++index) {
        if (std::ranges::find(shown, index, &btn_profile_select::acc_index) != shown.end()) continue;
        create<btn_profile_select>(place_of(index), elements_layer())
            ->appear(index, is_grid ? btn_profile_select::Display::grid : btn_profile_select::Display::column);
    }
}

void gui_profile_selection::dismiss_tiles(double slide)
{
    for (btn_profile_select* tile : all<btn_profile_select>()) {
        tile->user_event(btn_profile_select::disappear);
        tile->tween(tile->x).to(tile->x + slide).over(open_time).ease(Ease::out_back);
    }
}

void gui_profile_selection::slide_tiles(Seconds delay, Seconds duration)
{
    for (btn_profile_select* tile : all<btn_profile_select>()) {
        if (tile->acc_index < 1) continue;
        const Vec2 place = place_of(tile->acc_index);
        tile->tween(tile->x).to(place.x).over(duration).delay(delay).ease(Ease::out_quart);
        tile->tween(tile->y).to(place.y).over(duration).delay(delay).ease(Ease::out_quart);
    }
}

void gui_profile_selection::turn_page(int direction)
{
    dismiss_tiles(-direction * grid_spacing.x);
    // The cursor lands on a page's first index: page 2 of 6 tiles starts at 7.
    acc_cur_disp_idx = (scp_wrap_int(acc_page() + direction, 1, acc_tot_page()) - 1) * page_size() + 1;
    view_change = after(open_time, [this] { add_missing_tiles(); });
}

bool gui_profile_selection::scrolls() const
{
    return !is_grid && acc_count > column_rows;
}

void gui_profile_selection::on_step()
{
    if (closed || !scrolls() || overlay_active())
        touch_y.reset();
    else if (wheel() != 0)
        scroll(wheel() > 0 ? -1 : 1);
    else
        follow_touch();

    // The release that ends a drag is no tap.
    if (!pointer().down && !scroll_lock.pending() && std::exchange(isDragged, false))
        for (btn_profile_select* tile : all<btn_profile_select>()) tile->can_click = true;
}

void gui_profile_selection::follow_touch()
{
    const Pointer& finger = pointer();
    if (!finger.down || !touch_area.contains(finger.position)) return touch_y.reset();
    if (finger.pressed) touch_y = finger.position.y;
    // touch_y stays where the press began, so a finger held away from it goes on scrolling, a row
    // each time the lock runs out.
    if (touch_y && finger.position.y != *touch_y) scroll(finger.position.y < *touch_y ? 1 : -1);
}

void gui_profile_selection::scroll(int rows)
{
    const int top = acc_cur_disp_idx + rows;
    // With 5 accounts the top row ranges from 1 to 3, so the view never runs past the last
    // account.
    if (scroll_lock.pending() || top < 1 || top > acc_count - column_rows + 1) return;
    acc_cur_disp_idx = top;
    isDragged = true;
    for (btn_profile_select* tile : all<btn_profile_select>()) tile->can_click = false;
    slide_tiles(0s, scroll_time);
    // The empty call is there for its pending(), which scroll and on_step ask.
    scroll_lock = after(scroll_time, [] {});
}

void gui_profile_selection::draw_scroll_bar() const
{
    // With 6 accounts a row takes 75.7 and the thumb 227; at the last top, 4, it ends with the
    // track.
    const double per_row = scroll_track.height / acc_count;
    Rect thumb = scroll_track;
    thumb.y += per_row * (acc_cur_disp_idx - 1);
    thumb.height = per_row * column_rows;
    draw_rounded_rectangle(scroll_track, 5, colour::sand);
    draw_rounded_rectangle(thumb, 5, colour::blue);
}

} // namespace wb
