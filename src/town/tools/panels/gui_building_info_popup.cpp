/*
 * Draws the bubble over a building's roof and manages its short life. Creation only sets an alarm,
 * so the creator has a frame to fill in the id and level before the handler reads them and starts
 * the fade. A close event fades it out again and destroys it. Drawing and area() both go through
 * placed(), so the two agree on where it stands.
 */
#include "town/tools/panels/gui_building_info_popup.hpp"

#include "art/kit.hpp"
#include "player/_player.hpp"
#include "town/catalogue.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

constexpr Seconds fade_time = 0.3s;
constexpr double bubble_rise = 72;
constexpr double most_lowered = 260; ///< So that it still leaves the screen with its building.

// Round the bubble's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 275, 115);
constexpr Rect name_area{-76, -50, 172, 44};
constexpr Vec2 badge_place{-104, -26};
constexpr Vec2 lowest_arrow{114, 28};

} // namespace

void gui_building_info_popup::on_create()
{
    view = View::town;
    image_alpha = 0;
    alarm[set_up] = 1;
}

void gui_building_info_popup::on_alarm(int /*number*/)
{
    // A close that came before this alarm must not be followed by a fade in.
    if (building_level == 0 || closed) return destroy();
    building_name = get_name_for_id(object_id);
    const OutputRecord output = output_record(object_id, building_level);
    if (output.plus_pop > 0) gains.push_back({spr::icon_people, output.plus_pop});
    if (output.output_cash > 0) {
        // Happiness acts as a percentage: 200 cash at iHappy 85 shows as 170.
        gains.push_back({spr::icon_cash, round_even(output.output_cash * the<_player>().iHappy / 100)});
    }
    tween(image_alpha).to(1).over(fade_time).delay(1s);
    tween(arrow_phase).to(1).over(1s).play(Play::loop);
}

void gui_building_info_popup::on_user_event(int event)
{
    // The first close sets the flag, so a repeated one changes nothing.
    if (event != close || std::exchange(closed, true)) return;
    stop_tweens(image_alpha);
    tween(image_alpha).to(0).over(fade_time);
    destroy_after(0.5s);
}

Placement gui_building_info_popup::placed() const
{
    // It keeps its size on screen however close the camera is, and comes down when the roof is above the screen.
    const double scale = town_camera().width / screen_width;
    const double highest = town_camera().y + (bubble_rise + panel_area.height / 2) * scale;
    // y grows downwards. At scale 1 and camera y 1000, highest is 1000 + 72 + 57.5 = 1129.5: a
    // roof at 900 puts the bubble there, one at 800 stops at 1060, and one at 1200 keeps its own
    // y.
    return {x, std::max(y, std::min(highest, y + most_lowered)), scale, scale, 0, image_alpha};
}

Rect gui_building_info_popup::area() const
{
    if (image_alpha <= 0) return {};
    const Placement at = placed();
    return {at.x + panel_area.x * at.xscale, at.y + (panel_area.y - bubble_rise) * at.yscale,
            panel_area.width * at.xscale, panel_area.height * at.yscale};
}

void gui_building_info_popup::on_draw_town()
{
    const Placed local(placed());
    const Placed above_the_roof({.y = -bubble_rise});
    draw_nine_slice(spr::panel, panel_area);
    const double drop = gains.empty() ? 20 : 0;
    draw_level_badge(building_level, badge_place + Vec2{0, drop}, 46);
    draw_label({name_area.x, name_area.y + drop, name_area.width, name_area.height}, building_name, {.size = 26});
    draw_gains(gains, {-10, 20}, 104);
    if (can_upgrade) draw_arrows();
}

void gui_building_info_popup::draw_arrows() const
{
    const double rise = 28 * eased(Ease::in_out_cubic, arrow_phase);
    for (int arrow = 0; arrow < 3; ++arrow) {
        // A triangle wave, 0 at both ends of the loop to hide the jump back and 1 in the middle.
        // Each arrow trails the last by 0.3, and the added 1 keeps the argument of fmod positive.
        const double alpha = 1 - std::abs(2 * std::fmod(arrow_phase + 1 - 0.3 * arrow, 1) - 1);
        const double height = lowest_arrow.y - rise - 14 * arrow;
        draw_sprite(spr::glyph_up, lowest_arrow.x, height, {.scale = 0.4, .tint = colour::green, .alpha = alpha});
    }
}

} // namespace wb
