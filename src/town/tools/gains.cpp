/*
 * Draws a centred row of icons with their amounts, and a round badge with a level number.
 */
#include "town/tools/gains.hpp"

#include "art/kit.hpp"
#include "core/numbers.hpp"
#include "runtime/draw.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {
constexpr double icon_size = 32;
}

void draw_gains(const std::vector<Gain>& gains, Vec2 centre, double pitch)
{
    // With two gains, a pitch of 100 and a centre at 200, the icons start at 108 and 208. The text
    // ends 6 short of the next icon, so the pitch must exceed 42.
    double left = centre.x - pitch * static_cast<double>(gains.size()) / 2 + 8;
    for (const Gain& gain : gains) {
        draw_sprite_fitted(gain.icon, {left, centre.y - icon_size / 2, icon_size, icon_size});
        draw_text(left + icon_size + 4, centre.y, "+" + string_thousands(gain.value),
                  {.size = 24, .halign = HAlign::left, .max_width = pitch - icon_size - 10});
        left += pitch;
    }
}

void draw_level_badge(int level, Vec2 centre, double size)
{
    draw_sprite_fitted(spr::button_round, Rect::centred(centre.x, centre.y, size, size), {.frame = tone::purple});
    draw_text_outline_auto(centre.x, centre.y - size * 0.05, std::to_string(level), size * 0.55);
}

} // namespace wb
