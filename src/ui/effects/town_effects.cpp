#include "ui/effects/town_effects.hpp"

#include "art/kit.hpp"
#include "art/ui.hpp"
#include "core/audio.hpp"
#include "runtime/draw.hpp"
#include "runtime/draw_text.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double rise_per_step = 7;
constexpr double fade_per_step = 0.0333;
constexpr double text_size = 34; ///< On screen, however close the camera is.
constexpr double elbow_room = 110;

} // namespace

void vfx_dustpoof::on_create()
{
    view = View::town;
    sprite_index = spr::dust_puff;
    image_speed = 0.75;
    fxPlay(snd::dust, {.min_gap = 1s});
}

void vfx_dustpoof::on_animation_end()
{
    image_speed = 0;
    image_index = sprite_index.frames - 1;
    destroy_after(0.05s);
}

void vfx_floating_text::on_create()
{
    view = View::town;
    destroy_after(1s);
}

void vfx_floating_text::on_step()
{
    y -= rise_per_step;
    fade -= fade_per_step;
    if (fade <= 0) destroy();
}

void vfx_floating_text::on_draw_town()
{
    // It stays solid at first, as the outline muddies a half-transparent colour.
    const double scale = town_camera().width / screen_width;
    const Placed local({x, y, scale, scale});
    draw_text(0, 0, text,
              {.size = text_size, .colour = color, .alpha = std::min(1.0, 3 * fade), .outline = 4, .back = color2});
}

void scp_text_float(double x, double y, int layer, std::string text, Colour back, Colour front)
{
    // A drag pays on every cell, and of a pile of prices none could be read.
    for (vfx_floating_text* older : all<vfx_floating_text>()) {
        if (distance(older->position(), {x, y}) < elbow_room) older->destroy();
    }
    const auto floating = create<vfx_floating_text>(x, y, layer);
    floating->text = std::move(text);
    floating->color2 = back;
    floating->color = front;
}

} // namespace wb
