/*
 * Shows the credits as one tall column of text behind a fixed window, moved by holding a touch or
 * turning the wheel. on_create reads and localises the entries once, and both inputs change the
 * offset through scroll_by, which keeps it within the text. text_height adds up the same gaps that
 * on_draw_interface steps through, so a change to the layout in one must be made in the other, or
 * the scroll range no longer fits the text.
 */
#include "screens/settings/gui_credit.hpp"

#include "art/kit.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/input.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr Vec2 panel_size{540, 440};
constexpr double margin = 20;
constexpr double title_gap = 70;
constexpr double entry_gap = 56;
constexpr double first_name_gap = 32;
constexpr double name_gap = 32;
constexpr double left_inset = 52;
constexpr double names_from_centre = 20;

constexpr TextStyle title_style{.size = 40, .colour = colour::blue, .valign = VAlign::top, .max_width = 460};
constexpr TextStyle job_style{.size = 22, .colour = colour::faded_ink, .valign = VAlign::top, .max_width = 540};
constexpr TextStyle name_style{.size = 28, .valign = VAlign::top, .max_width = 540};

} // namespace

void gui_credit::on_create()
{
    Super::on_create();
    set_transition({.fade = true, .grow = true, .ease = Ease::out_circ, .linger = 0s});
    open_time = 0.25s;
    credits = read_credits(the<_meta>().credit_text);
    for (CreditEntry& entry : credits.entries) {
        // Replaced in the stored entries, so drawing needs no further lookup.
        entry.job_title = localized_or_literal(entry.job_title);
        for (std::string& name : entry.names) name = localized_or_literal(name);
    }
    // The window opens one frame later, after creation has finished.
    event_after(Frames{1}, open_or_close);
}

void gui_credit::on_user_event(int event)
{
    if (event == open_or_close) toggle_window();
}

Rect gui_credit::panel() const
{
    return Rect::centred(x, y, panel_size.x, panel_size.y);
}

double gui_credit::text_height() const
{
    double height = title_gap;
    for (const CreditEntry& entry : credits.entries) {
        // A first name adds no gap of its own. Raising the count to at least 1 keeps an empty list
        // from wrapping round, as the size is unsigned.
        const double names = static_cast<double>(std::max<std::size_t>(entry.names.size(), 1) - 1) * name_gap;
        // A centred entry with three names takes 56 + 32 + 64 = 152; a left-aligned one with a
        // single name takes 56, as its name shares the job's line.
        height += entry_gap + (entry.centred ? first_name_gap : 0) + names;
    }
    return height + name_gap;
}

double gui_credit::scroll_limit() const
{
    // The window shows 440 - 40 = 400 of the text. Three centred entries of three names make 70 +
    // 456 + 32 = 558, so the limit is 158; shorter text gives 0.
    return std::max(0.0, text_height() - (panel_size.y - 2 * margin));
}

void gui_credit::scroll_by(double distance)
{
    scroll = std::clamp(scroll + distance, 0.0, scroll_limit());
}

void gui_credit::on_step()
{
    Super::on_step();
    if (closed) return;
    const Pointer& touch = pointer();
    // A hold counts only if it was pressed inside the panel, and press_y then stays as the point
    // that later positions are compared with.
    if (touch.pressed && panel().contains(touch.position)) {
        touched = true;
        press_y = touch.position.y;
    }
    // Letting go or sliding off the panel ends the hold; coming back needs a new press.
    if (!touch.down || !panel().contains(touch.position)) touched = false;
    // Held above where it began, the text moves up at a steady pace; below, down.
    if (touched && touch.position.y != press_y) scroll_by(touch.position.y < press_y ? drag_step : -drag_step);
}

void gui_credit::on_wheel(int notches_up)
{
    // Only the direction counts: several notches in one call move the text one wheel_step.
    if (!closed) scroll_by(notches_up > 0 ? -wheel_step : wheel_step);
}

void gui_credit::on_draw_interface()
{
    const Placed local(placement());
    const Rect area = Rect::centred(0, 0, panel_size.x, panel_size.y);
    draw_nine_slice(spr::inset, area);
    const double top = area.y + margin;
    const double bottom = area.bottom() - margin;
    // A line shows only while its top lies inside the text area.
    const auto line = [&](double line_x, double line_y, const std::string& text, TextStyle style) {
        // Lines are dropped whole instead of clipped. The text area runs from -200 to 200, so a
        // name of size 28 shows while its top is between -200 and 172.
        if (line_y < top || line_y > bottom - style.size) return;
        draw_text(line_x, line_y, text, style);
    };
    double line_y = top - scroll;
    line(0, line_y, credits.title, title_style);
    line_y += title_gap;
    for (const CreditEntry& entry : credits.entries) {
        if (entry.centred) {
            line(0, line_y, entry.job_title, job_style);
            line_y += first_name_gap;
            for (std::size_t index = 0; index < entry.names.size(); ++index) {
                line(0, line_y, entry.names[index], name_style);
                // The last name adds no gap, because entry_gap below is measured from its top.
                // text_height counts the same way.
                if (index + 1 < entry.names.size()) line_y += name_gap;
            }
        } else {
            TextStyle job = job_style;
            job.halign = HAlign::left;
            job.max_width = area.width / 2 - left_inset;
            line(area.x + left_inset, line_y, entry.job_title, job);
            TextStyle name = name_style;
            name.halign = HAlign::left;
            // Names start 20 right of the centre and stop 20 short of the edge: 270 - 20 - 20 =
            // 230 wide.
            name.max_width = area.width / 2 - names_from_centre - margin;
            for (std::size_t index = 0; index < entry.names.size(); ++index) {
                line(names_from_centre, line_y, entry.names[index], name);
                if (index + 1 < entry.names.size()) line_y += name_gap;
            }
        }
        line_y += entry_gap;
    }
    // Text that fits needs no scroll bar, and leaving here also keeps the division by scroll_limit
    // below from meeting zero.
    if (scroll_limit() <= 0) return;
    const double track_x = area.right() - 10;
    const double track = bottom - top;
    draw_rounded_rectangle(Rect{track_x - 2, top, 4, track}, 2, colour::faded_ink, 0.35);
    // The thumb takes the share of the track that the window takes of the whole text: with a limit
    // of 158, 400 * 400 / 558 is about 287. At full scroll its lower end meets the track's.
    const double thumb = track * track / (track + scroll_limit());
    draw_rounded_rectangle(Rect{track_x - 4, top + (track - thumb) * scroll / scroll_limit(), 8, thumb}, 4,
                           colour::ink);
}

} // namespace wb
