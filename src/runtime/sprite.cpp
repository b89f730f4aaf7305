#include "runtime/sprite.hpp"

#include "platform/files.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/log.hpp"
#include "runtime/state.hpp"

#include <fmt/core.h>

namespace wb {
namespace {

/// A shipped picture not drawn for this long gives its room on the card back, as those of a game left behind do.
constexpr std::int64_t frames_kept_unused = 10 * 30;
constexpr std::int64_t frames_between_sweeps = 30;

struct PictureCache {
    struct Loaded {
        SpriteAsset shape;
        std::weak_ptr<Picture> pixels;
    };

    std::unordered_map<std::string_view, Picture> shipped;
    std::map<std::pair<std::string, int>, Loaded> loaded;
    std::int64_t last_sweep = 0;

    /// At most once in a while, as a picture is asked for.
    void release_unused()
    {
        const std::int64_t now = Game::current().canvas.frames_drawn();
        if (now - last_sweep < frames_between_sweeps) return;
        last_sweep = now;
        for (auto& [name, picture] : shipped) picture.release_if_unused_since(now - frames_kept_unused);
    }
};

Picture::Decoder read_shipped_frame(std::string_view name, int frame)
{
    std::optional<std::string> bytes = files().read_shipped(fmt::format("sprites/{}.{}.png", name, frame));
    return [bytes = std::move(bytes)] { return bytes ? decode_bitmap(*bytes) : std::nullopt; };
}

/// Keeps the compressed bytes, which are far smaller than the pixels. A strip already decoded, to learn that its pixels
/// are whole, is taken by the first use; one that is not is decoded when a frame of it is first drawn or foreseen, on
/// the decoders where those work.
std::pair<SpriteAsset, std::shared_ptr<Picture>> strip_of(std::string bytes, std::string name, int frames,
                                                          std::optional<Bitmap> strip)
{
    const std::optional<BitmapSize> size = strip ? BitmapSize{strip->width, strip->height} : bitmap_size(bytes);
    if (!size || frames < 1 || size->width < frames) return {};
    const int width = size->width / frames;
    const SpriteAsset shape{.width = static_cast<double>(width),
                            .height = static_cast<double>(size->height),
                            .frames = frames,
                            .origin = {width / 2.0, size->height / 2.0}};
    auto source = [bytes = std::make_shared<const std::string>(std::move(bytes)), strip = std::move(strip),
                   width](int frame) mutable -> Picture::Decoder {
        return [whole = std::exchange(strip, std::nullopt), bytes, width, frame]() mutable {
            if (!whole) whole = decode_bitmap(*bytes);
            return whole && whole->width != width ? whole->columns(frame * width, width) : std::move(whole);
        };
    };
    return {shape, std::make_shared<Picture>(std::move(source), std::move(name))};
}

/// Decodes the strip at once, to know that it is whole.
std::pair<SpriteAsset, std::shared_ptr<Picture>> decode_strip(std::string bytes, std::string name, int frames)
{
    std::optional<Bitmap> strip = decode_bitmap(bytes);
    if (!strip) return {};
    return strip_of(std::move(bytes), std::move(name), frames, std::move(strip));
}

void paint_on(const Sprite& image, bool clear, const std::function<void()>& paint)
{
    struct OnSurface : DrawScope {};

    if (!image) return;
    const Sprite kept = image; // The painter may replace its surface.
    const OnSurface scope;
    Game::current().canvas.aim_at(kept.picture(), {0, 0, kept.width, kept.height}, clear);
    paint();
}

} // namespace

Picture& Sprite::picture() const
{
    if (pixels) return *pixels;
    PictureCache& cache = state<PictureCache>();
    cache.release_unused();
    auto& shipped = cache.shipped;
    if (const auto found = shipped.find(name); found != shipped.end()) return found->second;
    const auto source = [name = name](int frame) { return read_shipped_frame(name, frame); };
    return shipped.try_emplace(name, source, std::string(name)).first->second;
}

void take_decoded_pictures()
{
    Picture::take_decoded();
}

void release_pixels(const Sprite& sprite)
{
    if (sprite.own_pixels() || !sprite) return;
    sprite.picture().release_if_unused_since(Game::current().canvas.frames_drawn() + 1);
}

bool Sprite::is_opaque_at(Vec2 offset, int frame) const
{
    const Vec2 pixel = offset + origin;
    return frames > 0 && Rect{0, 0, width, height}.contains(pixel) &&
           picture().is_opaque_at((frame % frames + frames) % frames, static_cast<int>(pixel.x),
                                  static_cast<int>(pixel.y));
}

std::optional<Rect> Sprite::opaque_area(int frame) const
{
    if (frames <= 0) return std::nullopt;
    const std::optional<Rect> box = picture().opaque_box((frame % frames + frames) % frames);
    if (!box) return std::nullopt;
    return Rect{box->x - origin.x, box->y - origin.y, box->width, box->height};
}

Sprite load_sprite(std::string_view file_name, int frames, std::optional<Vec2> origin)
{
    PictureCache::Loaded& entry = state<PictureCache>().loaded[{std::string(file_name), frames}];
    std::shared_ptr<Picture> pixels = entry.pixels.lock();
    if (!pixels) {
        // Its header is enough for its size: the pixels are decoded as it is first drawn or foreseen, rather than in
        // the frame that loads it, as a screen that opens loads its pictures.
        std::tie(entry.shape, pixels) =
            strip_of(files().read(file_name).value_or(""), std::string(file_name), frames, std::nullopt);
        entry.pixels = pixels;
    }
    if (!pixels) {
        report_fault("The image " + std::string(file_name) + " is missing or damaged");
        return {};
    }
    Sprite sprite(entry.shape, std::move(pixels));
    sprite.origin = origin.value_or(sprite.origin);
    return sprite;
}

Sprite decode_sprite(std::string_view bytes)
{
    auto [shape, pixels] = decode_strip(std::string(bytes), "from the network", 1);
    return {shape, std::move(pixels)};
}

Surface::Surface(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    image = {{.width = static_cast<double>(width), .height = static_cast<double>(height), .frames = 1},
             std::make_shared<Picture>(width, height)};
}

void Surface::draw(const std::function<void()>& paint)
{
    paint_on(image, false, paint);
}

void Surface::redraw(const std::function<void()>& paint)
{
    paint_on(image, true, paint);
}

Sketch Surface::sketch(const std::function<void()>& paint) const
{
    return std::move(sketches(std::span(&paint, 1)).front());
}

std::vector<Sketch> Surface::sketches(std::span<const std::function<void()>> painters) const
{
    /// Ends the capture however the painter leaves.
    struct Capturing {
        Canvas& canvas;
        ~Capturing() { canvas.end_capture(); }
    };

    std::vector<Sketch> made(painters.size());
    paint_on(image, false, [&] {
        for (std::size_t i = 0; i < painters.size(); ++i) {
            const Capturing capturing{Game::current().canvas};
            capturing.canvas.begin_capture(made[i].drawn);
            painters[i]();
        }
    });
    return made;
}

void Surface::repaint(PixelBox box, std::span<const Sketch* const> sketches, bool is_blank)
{
    std::vector<const DrawList*> lists;
    for (const Sketch* sketch : sketches) lists.push_back(&sketch->drawn);
    paint_on(image, false, [&] { Game::current().canvas.repaint(box, lists, is_blank); });
}

Sprite Surface::sprite(std::optional<Vec2> origin) const
{
    Sprite sprite = image;
    sprite.origin = origin.value_or(Vec2{image.width / 2, image.height / 2});
    return sprite;
}

} // namespace wb
