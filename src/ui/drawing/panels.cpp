/*
 * Draws the shared pieces of the interface from stretched sprites: backdrops, titled panels,
 * ribbons, progress bars, sun rays and scrolling backgrounds. The functions keep no state of their
 * own and work in whatever placement is current. A titled panel gets its ribbon's place from
 * `title_ribbon_area`, which callers can also use to find the ribbon without drawing it.
 */
#include "ui/drawing/panels.hpp"

#include "art/kit.hpp"
#include "core/globals.hpp"
#include "runtime/view.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double ribbon_height = 80;
constexpr double ribbon_min_width = 280;
constexpr double ribbon_margin = 36;
constexpr double ribbon_lip = 11;
constexpr TextStyle ribbon_style{.size = 36, .colour = colour::white, .outline = 3};

} // namespace

void scp_fade_back(double alpha, Colour colour)
{
    // Callers pass products of fades, so an alpha that overshoots is brought back into range here.
    draw_rectangle(screen_area, colour, std::clamp(alpha, 0.0, 1.0));
}

void nine_slice_center(const Sprite& sprite, double x, double y, double width, double height, const Look& look)
{
    draw_nine_slice(sprite, Rect::centred(x, y, width, height), look);
}

void draw_title_ribbon(Rect area, std::string_view title, int tone)
{
    draw_nine_slice(spr::ribbon, area, {.frame = tone});
    // The text area leaves out half the margin at each side and the lip at the bottom, so the
    // title is centred on the ribbon's face, slightly above its middle.
    draw_label({area.x + ribbon_margin / 2, area.y, area.width - ribbon_margin, area.height - ribbon_lip}, title,
               ribbon_style);
}

void draw_titled_panel(Rect area, std::string_view title)
{
    draw_titled_panel(area, title, tone::purple);
}

void draw_titled_panel(Rect area, std::string_view title, int tone)
{
    draw_nine_slice(spr::panel, area);
    if (title.empty()) return;
    draw_title_ribbon(title_ribbon_area(area, title), title, tone);
}

Rect title_ribbon_area(Rect area, std::string_view title)
{
    // On a panel 600 wide, a title of 100 gets the least width of 280 and one of 300 gets 372. A
    // title of 500 would want 572 but is held at 528, and its label then shrinks or wraps.
    const double wanted = std::max(ribbon_min_width, measure_text(title, ribbon_style).x + 2 * ribbon_margin);
    const double width = std::min(wanted, area.width - 2 * ribbon_margin);
    return Rect::centred(area.centre().x, area.y, width, ribbon_height);
}

void draw_bar(Rect area, double share, int tone)
{
    draw_nine_slice(spr::bar_back, area);
    // Written this way round, the test also turns away a share that is not a number, such as 0
    // divided by 0.
    if (!(share > 0)) return;
    const double filled = area.width * std::min(share, 1.0);
    if (filled >= area.height) {
        draw_nine_slice(spr::bar_fill, {area.x, area.y, filled, area.height}, {.frame = tone});
        return;
    }
    // Shorter than the fill's two round ends: the ends are cut where the share ends, so a bar just begun shows a
    // sliver rather than a ball that reads as a good part done.
    const Clipped shown({area.x, area.y, filled, area.height});
    draw_nine_slice(spr::bar_fill, {area.x, area.y, area.height, area.height}, {.frame = tone});
}

void draw_bar(Rect area, double share, int tone, const BarFill& fill)
{
    draw_nine_slice(spr::bar_back, area);
    if (!(share > 0)) return;
    const double height = std::min(fill.height, area.height);
    const double longest = area.width - 2 * fill.inset;
    // `least` must not exceed the longer of `longest` and the height, as the clamp needs ordered
    // limits. In a trough 200 wide with an inset of 5 and a least of 30, a share of 0.5 gives 90,
    // 0.1 gives 30 rather than 10, and 1 gives 190.
    const double width = std::clamp(area.width * std::min(share, 1.0) - 2 * fill.inset, std::max(fill.least, height),
                                    std::max(longest, height));
    draw_nine_slice(spr::bar_fill, {area.x + fill.inset, area.centre().y - height / 2, width, height}, {.frame = tone});
}

void draw_sunray(Vec2 centre, double scale, double alpha)
{
    draw_sprite(spr::sunray, centre.x, centre.y, {.scale = scale, .angle = global().rot, .alpha = alpha});
}

void draw_paralax_horizontal_background(const Sprite& sprite, Rect area, double offset, const Look& look)
{
    // An empty area would make the tile 0 wide, and the loop below would never advance.
    if (!sprite || area.empty()) return;
    const double tile = sprite.width * area.height / sprite.height;
    // Rounding down keeps the shift from 0 up to one tile for negative offsets too: with tiles of
    // 100, 250 gives 50 and -30 gives 70. The first tile therefore starts at or left of the area's
    // edge, and the clip trims what sticks out.
    const double shift = offset - std::floor(offset / tile) * tile;
    const Clipped inside(area);
    for (double left = area.x - shift; left < area.right(); left += tile)
        draw_sprite_stretched(sprite, {left, area.y, tile, area.height}, look);
}

} // namespace wb
