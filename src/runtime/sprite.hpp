#pragma once

#include "runtime/geometry.hpp"
#include "runtime/graphics/draw_list.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace wb {

class Picture;

/// A shipped image. The content build writes one constant for each into `art/<feature>.hpp`, in namespace `spr`.
struct SpriteAsset {
    std::string_view name;
    double width = 0;
    double height = 0;
    int frames = 0;
    Vec2 origin;
    double corner = 0; ///< What stays unstretched in a nine-slice; 0 means a third of the smaller side.
};

/// An image with frames and an origin: shipped, loaded from a file or drawn on a Surface. Copies are cheap and share
/// the pixels, which go with the last copy. The empty sprite is false and draws nothing.
class Sprite : public SpriteAsset {
public:
    Sprite() = default;
    Sprite(const SpriteAsset& asset) : SpriteAsset(asset) {}
    Sprite(const SpriteAsset& shape, std::shared_ptr<Picture> pixels) : SpriteAsset(shape), pixels(std::move(pixels)) {}

    explicit operator bool() const { return frames > 0; }
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name && a.pixels == b.pixels; }

    /// Whether the frame shows something at this offset from the origin.
    bool is_opaque_at(Vec2 offset, int frame = 0) const;
    /// The box of the frame's opaque pixels, as offsets from the origin; none when it shows nothing.
    std::optional<Rect> opaque_area(int frame = 0) const;

    Picture& picture() const;

    /// Null for a shipped sprite, whose pixels stay for the whole game (their copies on the card only while in use).
    const std::shared_ptr<Picture>& own_pixels() const { return pixels; }

private:
    std::shared_ptr<Picture> pixels;
};

/// Loads a PNG or JPEG of the home folder or the content, its frames side by side. The origin is a frame's centre
/// unless given. A missing file, or one without a header of either, is a fault and gives the empty sprite, so ask
/// `files()` about an optional one first. Only the header is read at once: the pixels are decoded as a frame is first
/// drawn or foreseen, and pixels that are damaged are a fault then and draw nothing. Loading a file that is still in
/// use shares its pixels.
Sprite load_sprite(std::string_view file_name, int frames = 1, std::optional<Vec2> origin = {});

/// An image that came over the network; empty when the bytes are none.
Sprite decode_sprite(std::string_view bytes);

/// Once a frame, after drawing: the pictures decoded since go to the card. One foreseen long before it is drawn, as
/// the town's ground is behind the splash, would otherwise hold its pixels until then, and twice over as they go.
void take_decoded_pictures();

/// Gives a shipped picture's room on the card back now rather than after a while unused, for one that will not be drawn
/// again soon. Drawn again, it is decoded again.
void release_pixels(const Sprite& sprite);

/// An image to draw on, transparent at first.
/// What drawing would put on a surface, kept so that the surface can be drawn again in part.
class Sketch {
public:
    friend bool operator==(const Sketch&, const Sketch&) = default;

    /// The pixels of the surface that it reaches; none when it draws nothing.
    std::optional<PixelBox> bounds() const { return drawn.bounds(); }

private:
    friend class Surface;
    DrawList drawn;
};

class Surface {
public:
    Surface() = default;
    Surface(int width, int height);

    explicit operator bool() const { return static_cast<bool>(image); }

    /// Everything `paint` draws lands on the surface, with (0, 0) at its top-left corner. Works in any handler.
    void draw(const std::function<void()>& paint);

    /// Like draw, on a surface wiped clean.
    void redraw(const std::function<void()>& paint);

    /// What `paint` would draw on the surface, without drawing it.
    Sketch sketch(const std::function<void()>& paint) const;

    /// The same for many painters at once, a sketch each, in their order.
    std::vector<Sketch> sketches(std::span<const std::function<void()>> painters) const;

    /// Wipes the box of pixels clean and draws there, in their order, whatever of the sketches falls in it. A box that
    /// nothing has been drawn on since the surface was made need not be wiped.
    void repaint(PixelBox box, std::span<const Sketch* const> sketches, bool is_blank = false);

    /// The surface as a sprite that shows later changes too. The origin is the centre unless given.
    Sprite sprite(std::optional<Vec2> origin = {}) const;

private:
    Sprite image;
};

} // namespace wb
