#pragma once

#include "runtime/draw.hpp"

#include <string_view>

namespace wb {

/// How dark the screen gets behind a window.
inline constexpr double backdrop_alpha = 0.65;

/// Covers the whole interface view. Call it outside any Placed scope.
void scp_fade_back(double alpha, Colour colour = colour::ink);

void nine_slice_center(const Sprite& sprite, double x, double y, double width, double height, const Look& look = {});

/// A ribbon in one of the kit's tones, with its title.
void draw_title_ribbon(Rect area, std::string_view title, int tone);

/// The house window: a paper panel with a ribbon across its top edge, as wide as the title needs. No title, no ribbon.
void draw_titled_panel(Rect area, std::string_view title);
void draw_titled_panel(Rect area, std::string_view title, int tone);
/// Where draw_titled_panel puts the ribbon of `title` on the panel of `area`.
Rect title_ribbon_area(Rect area, std::string_view title);

/// A rounded bar filled from the left to `share` (0 to 1); however little that is, the fill goes no further.
void draw_bar(Rect area, double share, int tone);

/// A fill thinner than its trough, as a score bar has it.
struct BarFill {
    double height = 0; ///< Of the fill, in the trough's middle.
    double inset = 0;  ///< Between the fill's ends and the trough's.
    double least = 0;  ///< The narrowest the fill is, once there is any; never less than its height.
};
/// A bar with that fill: however little is filled, the fill is a short bar rather than a dot.
void draw_bar(Rect area, double share, int tone, const BarFill& fill);

/// Sun rays, 512 wide at scale 1, turning with all the others.
void draw_sunray(Vec2 centre, double scale = 1, double alpha = 1);

/// Fills the area with a sprite that repeats sideways, scrolled `offset` to the left.
void draw_paralax_horizontal_background(const Sprite& sprite, Rect area, double offset, const Look& look = {});

} // namespace wb
