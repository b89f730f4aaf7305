#pragma once

#include "platform/display.hpp"
#include "platform/errands.hpp"
#include "runtime/geometry.hpp"

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace wb {

/// A text that was drawn and where, so that the driver can read the screen.
struct Label {
    std::string text;
    Rect area;
};

/// The pixels behind a sprite. A frame reaches the graphics card when it is first drawn, at the size it is drawn: a
/// smaller copy keeps it smooth when it is drawn small, and on the screen, where it may be growing in, the larger
/// copies come with it. Its silhouette is a white copy. They are decoded on other threads while the game goes on, and
/// a frame draws what is there by then: a picture comes a frame or two after it is first drawn, while a window fades or
/// grows in, and a new frame of an animation is stood in for by the one before, or the same frame at another size.
/// The game's first frame, a surface, which keeps what it is painted with, and a game on a virtual clock wait for them.
class Picture {
public:
    /// Makes a frame's pixels. It may run on another thread, so it touches nothing of the game.
    using Decoder = std::function<std::optional<Bitmap>()>;
    /// Gives, on the game's thread, the decoder of a frame.
    using Source = std::function<Decoder(int frame)>;

    /// The name goes into the fault when a frame cannot be decoded.
    Picture(Source source, std::string name) : source(std::move(source)), name(std::move(name)) {}

    /// A surface, whose only frame is drawn on.
    Picture(int width, int height) : width(width), height(height) {}

    /// The copy of a frame that suits a magnification; null when it cannot be had, or not yet.
    Texture* texture(int frame, double scale, bool white);
    /// Whether the frame's whole copy is on the card now. Unlike `texture`, it orders nothing and takes nothing.
    bool holds_whole(int frame) const;

    /// What of a frame shows: bands of its rows, each only as wide as they show anything, in the frame's own pixels.
    struct Shown {
        std::span<const PixelBox> parts;
        int width = 0; ///< Of the frame.
        int height = 0;
    };

    /// The parts of the frame outside which the copy for that magnification draws nothing, with a rim for the card's
    /// filter, which don't overlap: drawing only them puts the same pixels on the screen, and the card fills fewer.
    /// None while the frame is not decoded, and for a surface; no parts when the frame shows nothing. They last until
    /// the frame is next decoded.
    std::optional<Shown> shown_parts(int frame, double scale) const;

    /// A surface's own texture. Asking for it drops the copies, which are about to go stale.
    Texture* target();

    bool is_opaque_at(int frame, int x, int y);
    /// The box of the frame's opaque pixels, in its own pixels; none when it shows nothing.
    std::optional<Rect> opaque_box(int frame);

    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    /// Puts on the card what the decoders have finished, for every picture of the game with copies on order, rather
    /// than leaving the pixels waiting beside it until the picture is next drawn: a few megabytes of pixels a frame,
    /// and the rest in the frames after, so that the many pictures of a town foreseen at once don't hold one frame up.
    /// It comes after the frame's drawing: a picture drawn takes its own first, from the same share, or whole if the
    /// frame waits for it. It looks at no other picture. A game on a virtual clock decodes only when drawn, and has
    /// nothing waiting.
    static void take_decoded();

    /// Lets the card's copies go when none has been asked for since that frame of `Canvas::frames_drawn`; they are
    /// decoded again when next drawn. Those of a surface, and of a picture that a surface is painted with, which it may
    /// need again at once for a change, stay.
    void release_if_unused_since(std::int64_t frame);

    std::vector<Label> labels;

private:
    struct Copy {
        int frame = 0;
        int halvings = 0;
        bool white = false;

        auto operator<=>(const Copy&) const = default;
    };

    /// A copy asked for, and the halvings of the largest copy its errand makes.
    struct Order {
        Copy wanted;
        int largest = 0;
    };

    /// What one errand made: the copy asked for, and the larger ones that were missing then and are wanted.
    struct Batch {
        Copy wanted;
        std::vector<std::pair<Copy, Bitmap>> made;
        /// For each copy up to the one asked for, by halvings, the frame's `shown_parts`; none when it failed.
        std::optional<std::vector<std::vector<PixelBox>>> shown;
        bool opaque = false; ///< Every pixel of the frame is wholly opaque, and so of its copies.
        int width = 0;       ///< Of the frame itself, whichever copies were made.
        int height = 0;
    };

    struct Mask {
        int width = 0;
        std::vector<bool> opaque;
        std::optional<Rect> box;
    };

    Mask& mask_of(int frame);

    /// The copy, or what stands in for it; a surface may be painted with a larger copy at hand that is halved at
    /// least `fewest_halvings` times.
    Texture* find(Copy copy, int fewest_halvings = 0);
    void order(Copy wanted);
    /// Puts on the card what the decoders have finished of this picture, within what is left of the frame's share on a
    /// game that decodes beside it, or all of it on a virtual clock, where decoding is part of the draw.
    void take_own();
    /// Puts on the card the copies that the decoders have finished, while fewer than `most_pixels` have gone; returns
    /// how many did. A copy larger than that goes a band of rows at a time, and is drawn once it is whole.
    std::size_t collect(std::size_t most_pixels = std::numeric_limits<std::size_t>::max());
    /// Puts rows of the batch being filled on the card, at most `most_pixels` but at least one row; how many pixels.
    std::size_t fill(std::size_t most_pixels);
    /// The batch's copies are on the card: it is no longer on order.
    void finish_batch(Batch batch);
    bool is_on_order(Copy copy) const;
    Texture* stand_in(Copy wanted) const;
    /// A copy of that frame larger than the one wanted, halved at least so many times, on the card.
    Texture* larger_at_hand(Copy wanted, int fewest_halvings) const;
    std::unique_ptr<Texture> make_surface();
    std::unique_ptr<Texture> whiten_on_card();

    Source source;
    std::string name;
    int width = 0;
    int height = 0;
    std::map<Copy, std::unique_ptr<Texture>> copies;
    std::map<int, Mask> masks;
    std::map<int, std::vector<std::vector<PixelBox>>> shown; ///< Of each frame decoded, as its batch found them.
    std::vector<Order> on_order;
    std::optional<Copy> last_shown;
    std::int64_t last_asked = 0;
    bool paints_surfaces = false;
    Errands<Batch> decoding;
    /// A batch whose copies are going on the card a band at a time: the copy being filled, the rows of it done and its
    /// texture so far.
    struct Filling {
        Batch batch;
        std::size_t copy = 0;
        int rows = 0;
        std::unique_ptr<Texture> texture;
    };
    std::optional<Filling> filling;
    /// While it has copies on order, the game's list of such pictures holds it through this, which goes with it.
    std::shared_ptr<Picture*> self;
    std::weak_ptr<void> awaited_in;
};

} // namespace wb
