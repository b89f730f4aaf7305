#pragma once

#include "platform/blocks.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace wb {

/// Its colours are already multiplied by its alpha, so scaling and layering leave no dark fringes.
struct Pixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    friend constexpr bool operator==(Pixel, Pixel) = default;
};

/// An image in memory, row by row from the top. A large one's pixels are a block kept for the next.
struct Bitmap {
    using Pixels = std::vector<Pixel, BlockAllocator<Pixel>>;

    Bitmap() = default;
    Bitmap(int width, int height) : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

    int width = 0;
    int height = 0;
    Pixels pixels;

    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    Bitmap columns(int first, int count) const;
};

/// Reads the bytes of a PNG or JPEG file.
std::optional<Bitmap> decode_bitmap(std::string_view bytes);

struct BitmapSize {
    int width = 0;
    int height = 0;
};

/// The size that the header of a PNG or JPEG file gives, without decoding its pixels; none when there is no header of
/// either or its size is one that `decode_bitmap` refuses. Whether the pixels that follow are whole is not known
/// until they are decoded.
std::optional<BitmapSize> bitmap_size(std::string_view bytes);

/// Writes the colours only, as they would look on black.
bool save_png(const Bitmap& bitmap, const std::filesystem::path& path);

/// Half as wide and as high, each pixel the mean of the four it covers, as the graphics card would filter it; a side of
/// one pixel stays one.
Bitmap halved(const Bitmap& bitmap);

/// The same shape in white, for a silhouette.
Bitmap whitened(Bitmap bitmap);

/// A white disc with a soft rim.
Bitmap make_disc(int diameter);

/// A white shape grown by the radius on every side, with round corners.
Bitmap dilated(const Bitmap& shape, double radius);

} // namespace wb
