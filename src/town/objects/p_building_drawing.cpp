/*
 * Draws a town object, rings it while it is selected and prepares its graffiti. draw_look picks
 * fruit, building site or building from the object's state, then lays the graffiti over it.
 * make_graffiti composes graf_mask once, off the screen, so that each draw only has to show it;
 * whatever changes the mask or the level has to call it again, as turn_into_fruit does.
 */
#include "art/town.hpp"
#include "core/globals.hpp"
#include "runtime/random.hpp"
#include "town/images.hpp"
#include "town/objects/p_building.hpp"

#include <algorithm>
#include <numbers>

namespace wb {

namespace {

constexpr double graffiti_alpha = 0.75;
constexpr Colour graffiti_ground = rgb(0x4A4870);
constexpr double strongest_marker = 0.75;
constexpr double hit_area_alpha = 0.35;

} // namespace

void p_building::on_draw_town()
{
    if (is_selected && finished_load) draw_selected();
}

void p_building::draw_look() const
{
    Look tier = look();
    tier.frame = frame_for_level(building_level_draw);
    switch (town_look(i_fruit > 0, build_time > 0, building_level_draw)) {
    case TownLook::fruit: draw_town_image(sprite_fruit, position(), tier, sprite_fruit_mask, paint); break;
    case TownLook::site: draw_town_image(effect_sprite_index, position(), tier); break;
    case TownLook::itself: draw_town_image(sprite_index, position(), tier, b_col_sprite, paint); break;
    }
    if (i_cur_graf > 0 && building_level_draw > 0) {
        draw_town_image(graf_mask, position(), {.alpha = image_alpha * graffiti_alpha});
    }
    draw_hit_area();
}

void p_building::draw_hit_area() const
{
    if (global().g_building_hit) draw_ellipse(bounds(), colour::red, hit_area_alpha);
}

/// A ring round the foot and another round the top, each with one half behind the object and one in front.
void p_building::draw_selected() const
{
    // The upper ring sits ring_reach below the top of the art; low art, such as a road's, would
    // give a negative height and gets 0.
    const double ring_reach = building_size * cell_span.y / 2;
    const double art_height = town_art_height(object_id, building_level_draw) + footprint_offset(building_size).y;
    const double top = std::max(0.0, art_height - ring_reach);
    draw_marker(spr::ui_bld_select_blue_back, 0, false);
    // Upside down, the front half becomes the far side of the upper ring, so it has to be drawn
    // before the object.
    draw_marker(spr::ui_bld_select_blue_front, top, true);
    draw_look();
    draw_marker(spr::ui_bld_select_blue_back, top, true);
    draw_marker(spr::ui_bld_select_blue_front, 0, false);
}

void p_building::draw_marker(const Sprite& half, double height, bool upside_down) const
{
    // The angle wraps at 180 degrees, so the sine runs from 0 to 1 and back: 30 degrees gives 0.5,
    // while 90 gives 1, which is cut to 0.75 below.
    const double pulse = std::sin(std::fmod(global().rot, 180) * std::numbers::pi / 180);
    draw_town_image(half, position() + footprint_offset(building_size) - Vec2{0, height},
                    {.scale = 0.25 * building_size,
                     .yscale = upside_down ? -1.0 : 1.0,
                     .alpha = std::clamp(pulse, 0.0, strongest_marker)});
}

void p_building::make_graffiti()
{
    const Sprite& mask = i_fruit != 0 ? sprite_fruit_mask : b_col_sprite;
    if (!b_can_graf || !b_col_canpaint || !mask) return;
    const Sprite doodles = spr::town_graffiti;
    // A clamped 0 would turn into pattern 1, so callers ask for graffiti only when i_cur_graf is
    // set. Patterns count from 1, frames from 0.
    i_cur_graf = i_cur_graf == -1 ? random_int(1, doodles.frames) : std::clamp(i_cur_graf, 1, doodles.frames);

    Surface canvas(to_int(mask.width), to_int(mask.height));
    canvas.draw([&] {
        draw_sprite(mask, mask.origin.x, mask.origin.y,
                    {.frame = frame_for_level(building_level_draw), .tint = graffiti_ground});
        // The tiles run past the building's outline; keeping the canvas's alpha lets them colour
        // only what the mask has covered.
        const Blended on_the_mask(Blend::keep_alpha);
        for (double top = 0; top < mask.height; top += doodles.height) {
            for (double left = 0; left < mask.width; left += doodles.width) {
                draw_sprite(doodles, left, top, {.frame = i_cur_graf - 1, .alpha = 0.95});
            }
        }
    });
    graf_mask = canvas.sprite(mask.origin);
}

void p_building::turn_into_fruit()
{
    // Set first, because make_graffiti chooses the fruit's mask by it.
    i_fruit = 1;
    if (i_cur_graf != 0) make_graffiti();
}

} // namespace wb
