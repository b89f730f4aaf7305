/*
 * Runs a banner through its life by alarms: it slides in, blinks, and slides out again. toggle()
 * flips the closed state and starts the matching slide, and both the alarms and the open_or_close
 * event go through it. A tap opens the connection hints unless they are already open.
 */
#include "server/warnings/gui_high_latency_warning.hpp"

#include "art/connection.hpp"
#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "server/fwd.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

constexpr Vec2 banner_size{710, 111};
// The banner is 111 high, so here its lower edge is at -138 + 55.5 = -82.5, above the screen.
constexpr double top_start_y = -138;
constexpr double top_final_y = 27.75;
constexpr double bottom_start_y = 1048;
constexpr double bottom_final_y = 636.75;

// Round the banner's centre. At the top edge, its upper quarter stays out of sight.
constexpr double top_content_drop = 13;
constexpr double face_rise = 5;
constexpr double icon_offset = 298;
constexpr double icon_scale = 0.42;
constexpr Rect text_area = Rect::centred(0, 0, 474, 62);

constexpr Seconds slide_time = 0.5s;
constexpr Seconds life_time = 6s;
constexpr Seconds blink_time = 0.2s;

} // namespace

void gui_high_latency_warning::on_create()
{
    text = has_localized_string("high_latency_warning") ? localizedString("high_latency_warning")
                                                        : "Warning connection problem";
    move_to({screen_centre.x, top_start_y});
    hit_size = banner_size;
    // Entering waits for an alarm, so isBottom can still be set after creation; the alarm then
    // takes the starting y from it.
    alarm[enter] = 1;
    // Counted from creation, so the slide in is part of the six seconds.
    alarm[time_is_up] = frames_in(life_time);
}

void gui_high_latency_warning::on_user_event(int event)
{
    if (event == open_or_close) toggle();
}

void gui_high_latency_warning::on_alarm(int number)
{
    switch (number) {
    case enter: y = start_y(); return toggle();
    case time_is_up: return closed ? destroy() : toggle();
    case arrived: tween(image_alpha_0).to(1).over(blink_time).ease(Ease::out_sine).play(Play::patrol); return;
    }
}

double gui_high_latency_warning::start_y() const
{
    return isBottom ? bottom_start_y : top_start_y;
}

void gui_high_latency_warning::toggle()
{
    // Flipped first, because the target and the follow-up below depend on the new state. It starts
    // as true, so the first toggle opens.
    closed = !closed;
    const double final_y = isBottom ? bottom_final_y : top_final_y;
    tween(y).to(closed ? start_y() : final_y).over(slide_time).ease(Ease::out_back);
    if (closed)
        destroy_after(slide_time);
    else
        alarm[arrived] = frames_in(slide_time);
}

void gui_high_latency_warning::on_release()
{
    if (!exists<gui_connection_hints>()) create<gui_connection_hints>(screen_centre, elements_layer());
}

void gui_high_latency_warning::on_draw_interface()
{
    draw_nine_slice(spr::panel, bounds(), {.scale = 0.8});

    const Placed content({.x = x, .y = y - face_rise + (isBottom ? 0 : top_content_drop)});
    // The blink also drives the icons, which swell from 0.42 to 0.42 * 1.1 = 0.462 as the red text
    // appears.
    for (const double side : {-icon_offset, icon_offset})
        draw_sprite(spr::connection_problem, side, 0, {.scale = icon_scale * (1 + 0.1 * image_alpha_0)});
    draw_label(text_area, text, {.size = 26});
    draw_label(text_area, text, {.size = 26, .colour = colour::red, .alpha = image_alpha_0});
}

} // namespace wb
