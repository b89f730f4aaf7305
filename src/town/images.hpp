#pragma once

#include "runtime/draw.hpp"

#include <string_view>

namespace wb {

/// The town's images are twice as fine as the town, so that they stay sharp in close views and on cards.
/// Their origin is the centre of the root cell.
inline constexpr double town_art_scale = 0.5;

/// An image by name: "12", "12_m", "3_state", "pineapple_2", "tile_ghost_4", "tile_arr_4". Empty when there is none.
Sprite town_image(std::string_view name);

Sprite get_sprite_for_id(int id);

/// The paintable parts of that image. Road pieces 40 to 52 share the mask of 39.
Sprite get_mask_for_id(int id);

/// Art changes every three levels.
constexpr int frame_for_level(int level)
{
    return level < 1 ? 0 : (level - 1) / 3;
}

/// Draws a town image at the town's scale times the look's, and its mask, if any, in the paint.
void draw_town_image(const Sprite& image, Vec2 position, const Look& look = {}, const Sprite& mask = {},
                     Colour paint = colour::white);

/// Shows a kind of object on a card or panel, as large as fits. Of the look, tint, alpha and silhouette count.
void draw_town_picture(int id, int level, Rect area, Colour paint = colour::white, Look look = {});

/// How far the art of that level rises above the centre of its root cell, in the town.
double town_art_height(int id, int level);

} // namespace wb
