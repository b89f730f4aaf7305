/*
 * Finds the town's pictures by name and draws them, with paint laid over through a mask. Both ways
 * of drawing end in `draw_town_image`, which brings the fine art down to the town's scale; the one
 * for cards first works out a scale and a position that fit the visible art into its area.
 */
#include "town/images.hpp"

#include "art/town.hpp"

#include <algorithm>
#include <string>

namespace wb {

namespace {

constexpr std::string_view name_prefix = "town_";
constexpr int paving_id = 39;
constexpr int last_id_with_paving_mask = 52;

// Pure white means unpainted, so white paint is kept as a colour just short of it.
constexpr int unpainted_sum = 765;
constexpr int white_paint_sums[] = {762, 764};
constexpr double white_paint_shading = 0.6;

const SpriteAsset* find_image(std::string_view name)
{
    const auto short_name = [](const SpriteAsset& image) { return image.name.substr(name_prefix.size()); };
    const SpriteAsset* found = std::ranges::find(spr::town_images, name, short_name);
    return found == std::end(spr::town_images) ? nullptr : found;
}

/// The empty rows above a frame, which only a taller frame of the same image fills.
double headroom(const SpriteAsset& image, int frame)
{
    // The table is indexed by the image's place in `spr::town_images`, so `image` must be an
    // element of that array and not a copy. The frame wraps round: frame 5 of 3 reads entry 2.
    return spr::town_headroom[&image - spr::town_images][frame % image.frames];
}

void draw_paint(const Sprite& mask, Vec2 position, Look look, Colour paint)
{
    const int sum = paint.red + paint.green + paint.blue;
    if (sum == unpainted_sum || look.silhouette) return;
    look.tint = paint;
    // White goes on twice: a silhouette at the look's alpha, then the mask over it at 0.6 of that,
    // so that the coat shows through.
    if (std::ranges::count(white_paint_sums, sum) > 0) {
        Look coat = look;
        coat.silhouette = true;
        draw_sprite(mask, position.x, position.y, coat);
        look.alpha *= white_paint_shading;
    }
    draw_sprite(mask, position.x, position.y, look);
}

} // namespace

Sprite town_image(std::string_view name)
{
    const SpriteAsset* image = find_image(name);
    return image ? Sprite(*image) : Sprite();
}

Sprite get_sprite_for_id(int id)
{
    return town_image(std::to_string(id));
}

Sprite get_mask_for_id(int id)
{
    return town_image(std::to_string(id > paving_id && id <= last_id_with_paving_mask ? paving_id : id) + "_m");
}

void draw_town_image(const Sprite& image, Vec2 position, const Look& look, const Sprite& mask, Colour paint)
{
    Look fine = look;
    fine.scale *= town_art_scale;
    draw_sprite(image, position.x, position.y, fine);
    if (mask) draw_paint(mask, position, fine, paint);
}

void draw_town_picture(int id, int level, Rect area, Colour paint, Look look)
{
    const SpriteAsset* image = find_image(std::to_string(id));
    if (!image) return;
    // Levels beyond the art keep the last frame: level 7 asks for frame 2, but an image of two
    // frames gives 1.
    look.frame = std::min(frame_for_level(level), image->frames - 1);
    const double top = headroom(*image, look.frame);
    // Empty rows don't count: art 100 by 200 with 40 empty rows, in an area of 80 by 80, gets
    // min(0.8, 80 / 160) = 0.5.
    const double scale = std::min(area.width / image->width, area.height / (image->height - top));
    const Vec2 middle{image->width / 2, (top + image->height) / 2};
    // Divided here because `draw_town_image` multiplies by the same factor again.
    look.scale = scale / town_art_scale;
    draw_town_image(*image, area.centre() + (image->origin - middle) * scale, look, get_mask_for_id(id), paint);
}

double town_art_height(int id, int level)
{
    const SpriteAsset* image = find_image(std::to_string(id));
    return image ? (image->origin.y - headroom(*image, frame_for_level(level))) * town_art_scale : 0;
}

} // namespace wb
