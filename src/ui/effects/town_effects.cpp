#include "ui/effects/town_effects.hpp"

#include "art/kit.hpp"
#include "art/ui.hpp"
#include "core/audio.hpp"
#include "runtime/draw_text.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double rise_per_step = 7;
constexpr double fade_per_step = 0.0333;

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
    // The town is shown at half size, so this reads like 36 in the interface. It stays solid at first, as the
    // outline muddies a half-transparent colour.
    const double alpha = std::min(1.0, 3 * fade);
    draw_text(x, y, text,
              {.size = 72, .colour = color, .alpha = alpha, .max_width = 300, .outline = 6, .back = color2});
}

void scp_text_float(double x, double y, int layer, std::string text, Colour back, Colour front)
{
    const auto floating = create<vfx_floating_text>(x, y, layer);
    floating->text = std::move(text);
    floating->color2 = back;
    floating->color = front;
}

} // namespace wb
