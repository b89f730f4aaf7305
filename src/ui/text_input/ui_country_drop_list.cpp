/*
 * Shows a scrolling country list and writes the picked row into whichever of the two phone boxes
 * exist. Opening and closing both go through toggle, which flips the state, starts the fade and
 * creates or destroys the scroller. The scroll offset outlives the scroller in last_offset, so the
 * rows hold still while the list fades out and it opens again where it was. Two alarms finish the
 * work: one runs the search, the other tells the dial-code box when the fade is over.
 */
#include "ui/text_input/ui_country_drop_list.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "runtime/input.hpp"
#include "runtime/values.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/text_input/phone_boxes.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr int max_display = 8;
constexpr double row_height = 75;
constexpr double rows_top = 54;
constexpr double rows_width = 560;
constexpr double rim = 26;
constexpr double bar_room = 34;
constexpr double dimming = 0.6;
constexpr Seconds fade_time = 0.5s;

} // namespace

void ui_country_drop_list::on_create()
{
    // A second list gives way to the first, so the open state and the scroll position are not
    // lost.
    if (count<ui_country_drop_list>() > 1) return destroy();
    items_list = country_table();
    image_alpha = 0;
}

void ui_country_drop_list::on_destroy()
{
    destroy_instance(scroller);
}

void ui_country_drop_list::on_user_event(int event)
{
    if (event == open_or_close) toggle();
    if (event == search) bring_match_to_top();
}

void ui_country_drop_list::on_alarm(int number)
{
    if (number == search_soon) user_event(search);
    if (const auto box = first<tb_country_phone_num>(); box && number == settle) box->drop_open = !closed;
}

Rect ui_country_drop_list::rows_area() const
{
    const double shown = std::min<double>(max_display, static_cast<double>(items_list.size()));
    // Rows and scroll bar are centred together: (560 + 34) / 2 puts the left edge 297 left of x.
    return {x - (rows_width + bar_room) / 2, rows_top, rows_width, shown * row_height};
}

int ui_country_drop_list::first_list() const
{
    // At offset 160, 160 / 75 = 2.13 gives row 2.
    return to_int((scroller ? scroller->offset() : last_offset) / row_height);
}

void ui_country_drop_list::toggle()
{
    closed = !closed;
    // Also makes country_list_has_pointer stay true through the fade.
    alarm[settle] = frames_in(fade_time);
    tween(image_alpha).to(closed ? 0 : 1).over(fade_time).ease(Ease::out_cubic);
    if (const auto box = first<tb_country_phone_num>()) box->on_list_toggled(!closed);
    if (closed) {
        // Must be read before the scroller goes, because drawing falls back on it during the fade.
        if (scroller) last_offset = scroller->offset();
        return destroy_instance(scroller);
    }
    scroller = create_scroller(rows_area(), elements_layer(), row_height * static_cast<double>(items_list.size()));
    scroller->wheel_step = row_height;
    scroller->scroll_to(last_offset);
    // The search comes a frame after the scroll to the old place, and overrides it when something
    // matches.
    alarm[search_soon] = 1;
}

void ui_country_drop_list::bring_match_to_top()
{
    // Every name starts with an empty string, so without this the list would jump to its first
    // row.
    if (input_text.empty()) return;
    const auto match = std::ranges::find_if(items_list, [this](const Country& country) {
        // A dial code must match whole, a name by its beginning in any case: "4" does not find
        // "49". The first match in list order wins.
        return country.dial_code == input_text || to_lower(country.name).starts_with(to_lower(input_text));
    });
    if (match == items_list.end()) return;
    last_offset = row_height * static_cast<double>(match - items_list.begin());
    if (scroller) scroller->scroll_to(last_offset);
}

void ui_country_drop_list::on_global_release()
{
    // There is no scroller once the list is closed, so a release during the fade picks nothing.
    const auto point = scroller ? scroller->tapped_point() : std::nullopt;
    if (!point) return;
    // No scroll offset is added, so the point has to be in the list's own coordinates: y = 289
    // gives (289 - 54) / 75 = 3.13, row 3. The bound below keeps the bottom edge on the last row.
    const auto row = static_cast<std::size_t>((point->y - rows_top) / row_height);
    const Country& country = items_list[std::min(row, items_list.size() - 1)];
    if (const auto box = first<tb_country_phone_num>()) box->text = country.dial_code;
    if (const auto box = first<tb_country_code>()) box->text = country.name;
    fxPlay(snd::click);
    toggle();
}

void ui_country_drop_list::on_key_release(Key key)
{
    if (key == Key::back && !closed) toggle();
}

void ui_country_drop_list::on_draw_interface()
{
    if (image_alpha <= 0) return;
    scp_fade_back(dimming * image_alpha);
    const Placed faded({.alpha = image_alpha});
    const Rect panel = rows_area().grown(rim);
    draw_nine_slice(spr::panel, {panel.x, panel.y, panel.width + bar_room, panel.height + 12});
    const Clipped inside(rows_area());
    // One row more than fits, because a partly scrolled list shows a piece of a ninth.
    const int end = std::min(first_list() + max_display + 1, static_cast<int>(items_list.size()));
    for (int index = first_list(); index < end; ++index) draw_row(index);
}

void ui_country_drop_list::draw_row(int index) const
{
    const Country& country = items_list[static_cast<std::size_t>(index)];
    // Rounded so that rows move by whole units and the text keeps its place within them.
    const double offset = std::round(scroller ? scroller->offset() : last_offset);
    const Rect row{rows_area().x, rows_top + index * row_height - offset, rows_width, row_height};
    const bool is_touched = !closed && pointer().down && row.contains(pointer().position);
    if (is_touched || index % 2 == 0)
        draw_rounded_rectangle(row.grown(-2), 18, is_touched ? colour::yellow : colour::sand, 0.55);
    draw_text(row.x + 20, row.centre().y, "+" + country.dial_code,
              {.size = 28, .colour = colour::faded_ink, .halign = HAlign::left});
    draw_text(row.right() - 20, row.centre().y, country.name,
              {.size = 28, .halign = HAlign::right, .max_width = rows_width - 150});
}

bool country_list_has_pointer()
{
    const auto list = first<ui_country_drop_list>();
    return list && (!list->closed || list->alarm[ui_country_drop_list::settle] > 0);
}

void close_country_list()
{
    // The event toggles, so sending it to a closed list would open it.
    if (const auto list = first<ui_country_drop_list>(); list && !list->closed)
        list->user_event(ui_country_drop_list::open_or_close);
}

} // namespace wb
