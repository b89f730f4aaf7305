#include "platform/bitmap.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace wb {
namespace {

constexpr int max_side = 8192;

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// SDL's own memory, among it the pixels of each picture that its image library decodes, comes from the allocator, and
/// its large blocks from `Blocks`, as a bitmap's do. Before each, what it came from and its size.
namespace sdl_memory {

struct alignas(std::max_align_t) Tag {
    bool from_blocks;
    std::size_t bytes;
};

void* tagged(void* raw, bool from_blocks, std::size_t bytes)
{
    if (!raw) return nullptr;
    auto* tag = static_cast<Tag*>(raw);
    *tag = {from_blocks, bytes};
    return tag + 1;
}

Tag* tag_of(void* memory)
{
    return static_cast<Tag*>(memory) - 1;
}

void* allocate(std::size_t bytes)
{
    if (bytes > SIZE_MAX - sizeof(Tag)) return nullptr;
    if (bytes < Blocks::least_bytes) return tagged(std::malloc(sizeof(Tag) + bytes), false, bytes);
    try {
        return tagged(Blocks::take(sizeof(Tag) + bytes), true, bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void release(void* memory)
{
    if (!memory) return;
    Tag* tag = tag_of(memory);
    if (tag->from_blocks)
        Blocks::give_back(tag);
    else
        std::free(tag);
}

void* allocate_zeroed(std::size_t count, std::size_t size)
{
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    void* memory = allocate(count * size);
    if (memory) std::memset(memory, 0, count * size);
    return memory;
}

void* reallocate(void* memory, std::size_t bytes)
{
    if (!memory) return allocate(bytes);
    Tag* tag = tag_of(memory);
    if (!tag->from_blocks && bytes < Blocks::least_bytes)
        return tagged(std::realloc(tag, sizeof(Tag) + bytes), false, bytes);
    void* moved = allocate(bytes);
    if (!moved) return nullptr;
    std::memcpy(moved, memory, std::min(tag->bytes, bytes));
    release(memory);
    return moved;
}

/// Before SDL's first allocation, or not at all: one made before has no tag.
[[maybe_unused]] const bool routed =
    SDL_GetNumAllocations() == 0 && SDL_SetMemoryFunctions(allocate, allocate_zeroed, reallocate, release) == 0;

} // namespace sdl_memory

Pixel white(double coverage)
{
    const auto level = static_cast<std::uint8_t>(std::clamp(coverage, 0.0, 1.0) * 255 + 0.5);
    return {level, level, level, level};
}

/// Only the two formats the game uses, so that a stranger's picture reaches no other decoder.
SurfacePointer decode_surface(std::string_view bytes)
{
    // Each decoder readies itself on first use, which is not safe on two threads at once; pictures are decoded on
    // several, so both are readied here, once.
    static std::once_flag decoders_ready;
    std::call_once(decoders_ready, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return {nullptr, SDL_FreeSurface};
    SDL_Surface* surface = IMG_isPNG(source) ? IMG_LoadPNG_RW(source) : nullptr;
    if (!surface && IMG_isJPG(source)) surface = IMG_LoadJPG_RW(source);
    SDL_RWclose(source);
    return {surface, SDL_FreeSurface};
}

bool is_deep_inside(const Bitmap& shape, int x, int y)
{
    if (x == 0 || y == 0 || x == shape.width - 1 || y == shape.height - 1) return false;
    return std::min({shape.at(x - 1, y).alpha, shape.at(x + 1, y).alpha, shape.at(x, y - 1).alpha,
                     shape.at(x, y + 1).alpha}) == 255;
}

} // namespace

Bitmap Bitmap::columns(int first, int count) const
{
    Bitmap part(count, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < count; ++x) part.at(x, y) = at(first + x, y);
    return part;
}

std::optional<Bitmap> decode_bitmap(std::string_view bytes)
{
    SurfacePointer decoded = decode_surface(bytes);
    if (!decoded || decoded->w > max_side || decoded->h > max_side) return std::nullopt;
    // A photograph or a backdrop has no alpha to multiply. Other layouts, and a colour made transparent, are rare
    // enough to be converted first.
    const std::uint32_t layout =
        SDL_HasColorKey(decoded.get()) ? std::uint32_t{SDL_PIXELFORMAT_UNKNOWN} : decoded->format->format;
    const bool opaque = layout == SDL_PIXELFORMAT_RGB24;
    if (!opaque && layout != SDL_PIXELFORMAT_RGBA32)
        decoded.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!decoded) return std::nullopt;

    Bitmap bitmap(decoded->w, decoded->h);
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(decoded->pixels) + static_cast<std::ptrdiff_t>(y) * decoded->pitch;
        Pixel* out = &bitmap.at(0, y);
        if (opaque) {
            for (int x = 0; x < bitmap.width; ++x, row += 3) out[x] = {row[0], row[1], row[2], 255};
            continue;
        }
        for (int x = 0; x < bitmap.width; ++x, row += 4) {
            const int alpha = row[3];
            const auto times_alpha = [alpha](int level) {
                return static_cast<std::uint8_t>((level * alpha + 127) / 255);
            };
            out[x] = alpha == 255 ? Pixel{row[0], row[1], row[2], 255}
                                  : Pixel{times_alpha(row[0]), times_alpha(row[1]), times_alpha(row[2]), row[3]};
        }
    }
    return bitmap;
}

std::optional<BitmapSize> bitmap_size(std::string_view bytes)
{
    const auto byte = [bytes](std::size_t at) { return static_cast<int>(static_cast<unsigned char>(bytes[at])); };
    const auto two_bytes = [&](std::size_t at) { return byte(at) << 8 | byte(at + 1); };
    std::optional<BitmapSize> size;
    if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) {
        // The first chunk is the header, with the width and height in four bytes each.
        if (bytes.size() >= 24 && bytes.substr(12, 4) == "IHDR" && byte(16) == 0 && byte(20) == 0)
            size = BitmapSize{two_bytes(17) << 8 | byte(19), two_bytes(21) << 8 | byte(23)};
    } else if (bytes.size() >= 4 && byte(0) == 0xFF && byte(1) == 0xD8) {
        // Segments follow the start of the image, each a marker and its length, until the frame's header, which
        // gives the precision, then the height and the width.
        for (std::size_t at = 2; at + 4 <= bytes.size() && byte(at) == 0xFF;) {
            const int marker = byte(at + 1);
            if (marker == 0xFF) {
                ++at; // A byte that fills.
                continue;
            }
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
                at += 2; // A marker without a segment.
                continue;
            }
            if (marker == 0xD9 || marker == 0xDA) break; // The end, or a scan before any frame.
            const int length = two_bytes(at + 2);
            const bool is_frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (is_frame) {
                if (at + 9 <= bytes.size()) size = BitmapSize{two_bytes(at + 7), two_bytes(at + 5)};
                break;
            }
            if (length < 2) break;
            at += 2 + static_cast<std::size_t>(length);
        }
    }
    if (!size || size->width <= 0 || size->height <= 0 || size->width > max_side || size->height > max_side)
        return std::nullopt;
    return size;
}

Bitmap halved(const Bitmap& bitmap)
{
    Bitmap half(std::max(1, bitmap.width / 2), std::max(1, bitmap.height / 2));
    const auto mean = [](int a, int b, int c, int d) { return static_cast<std::uint8_t>((a + b + c + d + 2) / 4); };
    for (int y = 0; y < half.height; ++y) {
        const int top = std::min(2 * y, bitmap.height - 1);
        const int bottom = std::min(2 * y + 1, bitmap.height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int left = std::min(2 * x, bitmap.width - 1);
            const int right = std::min(2 * x + 1, bitmap.width - 1);
            const Pixel a = bitmap.at(left, top);
            const Pixel b = bitmap.at(right, top);
            const Pixel c = bitmap.at(left, bottom);
            const Pixel d = bitmap.at(right, bottom);
            half.at(x, y) = {mean(a.red, b.red, c.red, d.red), mean(a.green, b.green, c.green, d.green),
                             mean(a.blue, b.blue, c.blue, d.blue), mean(a.alpha, b.alpha, c.alpha, d.alpha)};
        }
    }
    return half;
}

Bitmap whitened(Bitmap bitmap)
{
    for (Pixel& pixel : bitmap.pixels) pixel = {pixel.alpha, pixel.alpha, pixel.alpha, pixel.alpha};
    return bitmap;
}

bool save_png(const Bitmap& bitmap, const std::filesystem::path& path)
{
    Bitmap::Pixels opaque = bitmap.pixels;
    for (Pixel& pixel : opaque) pixel.alpha = 255;
    const SurfacePointer surface(SDL_CreateRGBSurfaceWithFormatFrom(opaque.data(), bitmap.width, bitmap.height, 32,
                                                                    bitmap.width * 4, SDL_PIXELFORMAT_RGBA32),
                                 SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

Bitmap make_disc(int diameter)
{
    Bitmap disc(diameter, diameter);
    const double radius = diameter / 2.0;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x)
            disc.at(x, y) = white(radius + 0.5 - std::hypot(x + 0.5 - radius, y + 0.5 - radius));
    return disc;
}

Bitmap dilated(const Bitmap& shape, double radius)
{
    const int margin = static_cast<int>(std::ceil(radius));
    const int side = 2 * margin + 1;
    std::vector<float> reach(static_cast<std::size_t>(side) * side);
    for (int i = 0; i < side * side; ++i)
        reach[i] = static_cast<float>(radius - std::hypot(i % side - margin, i / side - margin));

    // A partly covered pixel lies that much further from the shape's true edge, which keeps the ring smooth.
    Bitmap grown(shape.width + 2 * margin, shape.height + 2 * margin);
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            const double coverage = shape.at(x, y).alpha / 255.0;
            if (coverage == 0) continue;
            grown.at(x + margin, y + margin) = white(1);
            if (is_deep_inside(shape, x, y)) continue;
            for (int i = 0; i < side * side; ++i) {
                Pixel& pixel = grown.at(x + i % side, y + i / side);
                if (const Pixel stamp = white(reach[i] + coverage); stamp.alpha > pixel.alpha) pixel = stamp;
            }
        }
    }
    return grown;
}

} // namespace wb
