#include "runtime/graphics/picture.hpp"

#include "runtime/engine/game.hpp"

namespace wb {
namespace {

/// Below this magnification the card's filter starts to skip pixels.
constexpr double halve_below = 0.49;
constexpr int max_halvings = 4;
constexpr int least_opaque_alpha = 64;

} // namespace

Texture* Picture::texture(int frame, double scale, bool white)
{
    Copy copy{frame, 0, white};
    for (; source && scale < halve_below && copy.halvings < max_halvings; scale *= 2) ++copy.halvings;
    return find(copy);
}

Texture* Picture::target()
{
    copies.erase({.white = true});
    return find({});
}

Texture* Picture::find(Copy copy)
{
    const auto [entry, is_new] = copies.try_emplace(copy);
    if (is_new) entry->second = copy.white || copy.halvings > 0 ? derive(copy) : make_original(copy.frame);
    return entry->second.get();
}

std::unique_ptr<Texture> Picture::make_original(int frame)
{
    Canvas& canvas = Game::current().canvas;
    if (!source) return canvas.make_copy(nullptr, width, height, false);
    const std::optional<Bitmap> bitmap = source(frame);
    if (!bitmap) return nullptr;
    width = bitmap->width;
    height = bitmap->height;
    return platform().display->make_texture(*bitmap);
}

std::unique_ptr<Texture> Picture::derive(Copy copy)
{
    Texture* parent = find({copy.frame, copy.white ? copy.halvings : copy.halvings - 1, false});
    if (!parent) return nullptr;
    return Game::current().canvas.make_copy(parent, std::max(1, width >> copy.halvings),
                                            std::max(1, height >> copy.halvings), copy.white);
}

bool Picture::is_opaque_at(int frame, int x, int y)
{
    if (!source) return true;
    const auto [entry, is_new] = masks.try_emplace(frame);
    Mask& mask = entry->second;
    if (const std::optional<Bitmap> bitmap = is_new ? source(frame) : std::nullopt) {
        mask.width = bitmap->width;
        for (const Pixel pixel : bitmap->pixels) mask.opaque.push_back(pixel.alpha >= least_opaque_alpha);
    }
    const auto index = static_cast<std::size_t>(y) * mask.width + x;
    return x < mask.width && index < mask.opaque.size() && mask.opaque[index];
}

} // namespace wb
