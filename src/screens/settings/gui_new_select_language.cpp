/*
 * Shows the supported languages as pages of flag buttons, either inside another window or as an
 * overlay with its own panel and close button. One frame after creation the open event fires, so
 * the creator can still set the grid's shape or postpone the opening. Opening picks the page of
 * the current language, and show_page() then destroys the old buttons and creates those of
 * cur_page. Drags and the wheel both go through turn_to(), which refuses pages that do not exist.
 * After a drag has turned the page, the flags stay locked until the finger is up.
 */
#include "screens/settings/gui_new_select_language.hpp"

#include "art/kit.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/input.hpp"
#include "screens/login/fwd.hpp"
#include "screens/settings/fwd.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/language/btn_flag_lang.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr Vec2 flag_pitch{190, 135};
constexpr double flag_scale = 0.78;
/// How far a finger must move before a drag turns its page.
constexpr double drag_distance = 24;
constexpr double track_gap = 40;
constexpr double overlay_dimming = 0.75;

} // namespace

bool language_grid_open()
{
    return exists<gui_new_select_language>();
}

int gui_new_select_language::page_count() const
{
    // At least 1, so a shape of zero rows or columns cannot divide by zero. The sum below rounds
    // up: 14 languages at 6 a page give (14 + 5) / 6 = 3 pages, and an empty list still counts as
    // one.
    const int per_page = std::max(1, max_row * max_col);
    return std::max(1, (static_cast<int>(languages.size()) + per_page - 1) / per_page);
}

void gui_new_select_language::on_create()
{
    Super::on_create();
    set_transition({.fade = true, .grow = true, .ease = Ease::out_circ, .linger = 0s});
    open_time = 0.25s;
    languages = supported_languages();
    const auto place = std::ranges::find(languages, global().lang);
    const int index = place == languages.end() ? 0 : static_cast<int>(place - languages.begin());
    // Pages count from 1 and the index from 0: with 6 flags a page, index 7 gives 1 + 7 / 6 = page
    // 2. An unknown language falls back to index 0, the first page.
    cur_page = 1 + index / std::max(1, max_row * max_col);
    opening = event_after(Frames{1}, open_or_close);
}

void gui_new_select_language::open_after(Seconds delay)
{
    // Only an opening that has not yet fired can be moved; once the grid is open or the event has
    // run, the call does nothing.
    if (!closed || !opening.pending()) return;
    opening.cancel();
    opening = event_after(delay, open_or_close);
}

void gui_new_select_language::on_destroy()
{
    remove_flags();
    Super::on_destroy();
}

void gui_new_select_language::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case build_page: return show_page();
    }
}

void gui_new_select_language::on_opened()
{
    Analytics_SendEvent("ShowLangSelect", true);
    if (exists<gui_simplify_login>()) Analytics_SendEvent("RegisterLoginSelectLang");
    // The opener may have asked for another shape after creation.
    const int per_page = std::max(1, max_row * max_col);
    const auto place = std::ranges::find(languages, global().lang);
    if (place != languages.end()) cur_page = 1 + static_cast<int>(place - languages.begin()) / per_page;
    if (use_background) {
        const Rect area = grid_area();
        widgets.add(createButtonParented<btn_settings_close>(area.right() + track_gap, area.y - 10, elements_layer(),
                                                             {this, open_or_close}));
    }
    show_page();
}

void gui_new_select_language::on_closing()
{
    if (exists<gui_simplify_login>()) Analytics_SendEvent("RegisterLoginSelectLangClose");
    for (const Ref<btn_flag_lang>& flag : flags) perform_event(flag, btn_parent::dismiss);
    // Emptying the list here keeps a later remove_flags() from destroying buttons that were
    // already told to dismiss.
    flags.clear();
}

void gui_new_select_language::remove_flags()
{
    for (const Ref<btn_flag_lang>& flag : flags) destroy_instance(flag);
    flags.clear();
}

Rect gui_new_select_language::grid_area() const
{
    const double width = flag_pitch.x * max_col;
    // A list shorter than a page leaves no empty rows.
    const int columns = std::max(1, max_col);
    const int rows = std::clamp((static_cast<int>(languages.size()) + columns - 1) / columns, 1, std::max(1, max_row));
    const double height = flag_pitch.y * rows;
    // The overlay's panel sits round what it holds; embedded, the first row stays under the opener's title.
    if (use_background) return Rect::centred(x, y, width, height);
    // The top is worked out from the full max_row, not from the rows in use, so it stays put for
    // short lists. With 3 rows it is y - 135 * 3 / 2 = y - 202.5, even if only one row is filled.
    return Rect{x - width / 2, y - flag_pitch.y * std::max(1, max_row) / 2, width, height};
}

void gui_new_select_language::show_page()
{
    remove_flags();
    const int per_page = std::max(1, max_row * max_col);
    cur_page = std::clamp(cur_page, 1, page_count());
    const Rect area = grid_area();
    const int first = (cur_page - 1) * per_page;
    // A last page of fewer rows stands them in the middle of the grid, where they had left its lower part empty.
    const int shown = std::clamp(static_cast<int>(std::ssize(languages)) - first, 0, per_page);
    const int rows = (shown + max_col - 1) / std::max(1, max_col);
    // With 3 flags left in 2 columns, rows is 2; in a grid 405 high they start (405 - 270) / 2 =
    // 67.5 below its top.
    const double top = area.y + (area.height - flag_pitch.y * rows) / 2;
    for (int slot = 0; slot < shown; ++slot) {
        // The remainder gives the column and the whole-number quotient the row; the added 0.5
        // moves to the middle of the cell. Slot 3 of 2 columns lands in column 1, row 1.
        const double at_x = area.x + flag_pitch.x * (slot % max_col + 0.5);
        const double at_y = top + flag_pitch.y * (slot / max_col + 0.5);
        const auto flag = scp_spawn_flag_button(*this, at_x, at_y - 40, languages[first + slot]);
        flag->base_xscale = flag->base_yscale = flag_scale;
        if (flags_wait_for_release) flag->lock();
        flags.push_back(flag);
    }
}

void gui_new_select_language::turn_to(int page)
{
    if (closed || page < 1 || page > page_count() || page == cur_page) return;
    cur_page = page;
    show_page();
}

void gui_new_select_language::on_step()
{
    Super::on_step();
    if (closed) return;
    const Pointer& touch = pointer();
    const Rect area = grid_area();
    if (touch.pressed && area.contains(touch.position)) {
        touched = true;
        turned = false;
        press_y = touch.position.y;
    }
    if (!touch.down && flags_wait_for_release) {
        flags_wait_for_release = false;
        // Unlocking waits one more frame, so the release that ends the drag is over before a flag
        // can be clicked. The list is read when the call runs, so it covers the flags on show by
        // then.
        after(Frames{1}, [this] {
            for (const Ref<btn_flag_lang>& flag : flags)
                if (flag) flag->can_click = true;
        });
    }
    if (!touch.down || !area.contains(touch.position)) touched = false;
    if (!touched || turned || std::abs(touch.position.y - press_y) < drag_distance) return;
    // One page for each drag, however long it is held: a page a frame would skip the middle ones.
    turned = true;
    // Set before turn_to(), because show_page() reads it to lock the new flags. The present ones
    // are locked too, as on the first or last page turn_to() may refuse and leave them under the
    // finger.
    flags_wait_for_release = true;
    for (const Ref<btn_flag_lang>& flag : flags)
        if (flag) flag->lock();
    turn_to(cur_page + (touch.position.y < press_y ? 1 : -1));
}

void gui_new_select_language::on_wheel(int notches_up)
{
    if (closed || exists<gui_simple_window>()) return;
    turn_to(cur_page + (notches_up > 0 ? -1 : 1));
}

void gui_new_select_language::on_key_release(Key key)
{
    // Inside the settings window the key belongs to the window, which closes the grid with its tab.
    if (key == Key::back && use_background && !closed) user_event(open_or_close);
}

void gui_new_select_language::on_draw_interface()
{
    const Rect area = grid_area();
    if (use_background) {
        scp_fade_back(overlay_dimming * image_alpha);
        draw_nine_slice(spr::panel, area.grown(50));
    }
    if (page_count() <= 1) return;
    const double track_x = area.right() + (use_background ? 10 : 0);
    draw_rounded_rectangle(Rect{track_x - 2, area.y, 4, area.height}, 2, colour::faded_ink, 0.35 * image_alpha);
    // The thumb is one page's share of the track: at 3 pages and a height of 405 it is 135 long,
    // and page 2 starts 135 below the top.
    const double thumb = area.height / page_count();
    draw_rounded_rectangle(Rect{track_x - 5, area.y + thumb * (cur_page - 1), 10, thumb}, 5, colour::ink, image_alpha);
}

} // namespace wb
