#pragma once

#include "platform/bitmap.hpp"
#include "platform/input_event.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace wb {

struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(PixelBox, PixelBox) = default;
};

/// An image on the graphics card. It must not outlive its display.
class Texture {
public:
    virtual ~Texture() = default;

    /// Set by the display, never twice to the same number: anew when the texture is made and whenever something is
    /// drawn on it. Two draws of a texture with the same version show the same pixels.
    std::uint64_t version = 0;
    /// Every pixel of it is wholly opaque: drawn at full strength with the normal blend, it hides what lies under it.
    bool opaque = false;

    /// A box of its pixels that was drawn on, and nothing else of it, between two versions.
    struct Redrawn {
        std::uint64_t from = 0;
        std::uint64_t to = 0;
        PixelBox box;
        PixelBox whole; ///< The texture's own size.
    };
    /// The last few such, oldest first, kept by whoever draws so, for a target that is redrawn in part: a picture that
    /// shows the target need only be redrawn where those boxes land.
    std::vector<Redrawn> redrawn;
};

struct Vertex {
    float x = 0; ///< In pixels of the target.
    float y = 0;
    Pixel colour;
    float u = 0; ///< From 0 to 1 across the texture.
    float v = 0;
};

enum class BlendMode { normal, add, erase, keep_alpha };

/// The window: a picture of fixed proportions between black bars, and the input that reaches it.
class Display {
public:
    virtual ~Display() = default;

    /// Both give null when the card refuses.
    virtual std::unique_ptr<Texture> make_texture(const Bitmap& bitmap) = 0;
    virtual std::unique_ptr<Texture> make_target(int width, int height) = 0;
    /// A texture for a picture too large to put on the card in one frame: made blank, and filled by `fill_rows` a band
    /// at a time. Null when the card refuses.
    virtual std::unique_ptr<Texture> make_blank_texture(int width, int height) = 0;
    /// Puts rows of the bitmap, which is the texture's size, on the texture.
    virtual void fill_rows(Texture& texture, const Bitmap& bitmap, int first_row, int rows) = 0;

    /// How many pixels wide the picture is now.
    virtual int picture_width() = 0;
    /// Blacks out the window and tells how many pixels wide the picture is.
    virtual int begin_frame() = 0;
    virtual void present() = 0;
    /// Whether the window has lost what was last presented since the last call: it was uncovered, resized or shown
    /// again. The picture must then be drawn anew.
    virtual bool lost_picture() = 0;

    /// Null draws on the picture again. Either way the clip is lifted.
    virtual void set_target(Texture* target) = 0;
    virtual void clear_target() = 0;
    virtual void set_clip(std::optional<PixelBox> clip) = 0;
    virtual void draw_triangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                                BlendMode blend) = 0;
    /// Begins a frame over the last one, which the window still holds pixel for pixel, to be drawn again only in the
    /// boxes: they hold all that changed, and only they reach the screen. False, with nothing begun, when the window
    /// does not hold it: its buffers swap, or it was resized or lost its picture, or shows an older frame.
    virtual bool begin_frame_over(std::span<const PixelBox> changed) = 0;
    /// Begins a frame as `begin_frame` does, with the top-left corner of the texture as the picture, pixel for pixel.
    /// Only the bars are blacked out, for the copy covers the rest.
    virtual void begin_frame_with(Texture* picture) = 0;
    /// Whether the picture covers the whole window, with no bars beside it.
    virtual bool fills_window() = 0;

    /// The picture as drawn so far.
    virtual Bitmap read_picture() = 0;
    /// Returns once the card has drawn everything it was given, so that a frame can be timed, or a long run of
    /// drawing need not wait in the card's queue all at once.
    virtual void finish() = 0;

    virtual std::vector<InputEvent> poll_events() = 0;
    /// Returns when the window has an event for `poll_events`, true, or at the time, false if none came by then.
    virtual bool wait_for_events(std::chrono::steady_clock::time_point until) = 0;
    virtual void set_text_input(bool on) = 0;
    virtual void warp_pointer(double x, double y) = 0;
    virtual void set_fullscreen(bool on) = 0;
};

struct WindowOptions {
    std::string title;
    int width = 0; ///< Of the picture, whose proportions stay.
    int height = 0;
    bool offscreen = false; ///< Renders without a desktop.
    /// The window's own size at first, when it is not the picture's: the picture then sits between black bars.
    std::optional<std::pair<int, int>> window;
    /// Offscreen, draws as a window whose buffers swap, so that no frame can be drawn over the last.
    bool swaps = false;
};

/// Throws std::runtime_error with the reason when no window can be had.
std::unique_ptr<Display> open_display(const WindowOptions& options);

/// Tells the user why the game cannot run: on the terminal, and in a box when there is no terminal to read.
void show_fatal_error(const std::string& message);

} // namespace wb
