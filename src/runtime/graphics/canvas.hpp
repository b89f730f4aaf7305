#pragma once

#include "runtime/graphics/draw_list.hpp"
#include "runtime/graphics/picture.hpp"
#include "runtime/graphics/transform.hpp"

namespace wb {

/// Where drawing goes right now, and how: the target, and the placement, clip and blend of the open scopes.
///
/// What a frame draws on the window is kept, not drawn at once: at the end of the frame it reaches the display only
/// if it differs from the last frame's, so that a picture at rest costs no drawing and no present. What an opaque
/// picture over the whole window hides is left out of it, so that it changes nothing either. Surfaces are drawn
/// at once, and a texture's version tells when a surface that the window shows has changed.
class Canvas {
public:
    struct State {
        Transform transform; ///< Into pixels of the target.
        double alpha = 1;
        BlendMode blend = BlendMode::normal;
        std::optional<Rect> clip;
        Picture* surface = nullptr; ///< Null for the screen.
        Rect area;                  ///< The whole target.
        bool makes_pixels = false;
        bool for_a_surface = false; ///< Foreseeing what a surface will be painted with.
    };

    /// A corner of a triangle, in the coordinates of the open scopes.
    struct Corner {
        Vec2 position;
        Vec2 on_texture;
        Colour colour;
    };

    explicit Canvas(Display* display) : display(display) {}

    void begin_frame(bool show);
    void begin_view(Rect camera);
    /// True when the window's picture was drawn anew, to be presented.
    bool end_frame();

    /// Has the next frame drawn whether or not anything changed.
    void invalidate() { must_draw = true; }

    /// Keeps the pixels until the frame's picture has reached the display.
    void hold(const std::shared_ptr<Picture>& pixels);

    /// Keeps what is drawn on the present target in the list instead of drawing it, until `end_capture`. The target
    /// stays, so that its pictures are waited for as they would be.
    void begin_capture(DrawList& into) { capture = &into; }
    void end_capture() { capture = nullptr; }

    /// Runs the painter only to learn which pictures it draws, and draws nothing: each missing one is ordered from the
    /// decoders at once, so that many decode side by side and the drawing that follows need not wait for each in turn.
    /// It draws as the screen draws now, or, for a surface, at the magnification that the surface is painted at: a
    /// picture is ordered at the size it will be drawn.
    void foresee(const std::function<void()>& paint, std::optional<double> surface_magnification = std::nullopt);
    /// What is drawn now is drawn at one size, on a surface or foreseen for one, rather than on the screen, where it
    /// may be growing in.
    bool paints_at_one_size() const { return state().surface || state().for_a_surface; }
    bool foresees() const { return foreseeing; }

    /// From now on a picture that is not decoded yet adds one to the count, null for none, and is not waited for.
    /// Returns the count before.
    int* count_missing(int* into) { return std::exchange(missing, into); }
    int* missing_pictures() const { return missing; }

    /// Wipes the box of the present target clean and draws there, in order, what the lists captured. A box that holds
    /// nothing yet is drawn on as it is.
    void repaint(PixelBox box, std::span<const DrawList* const> lists, bool is_blank = false);

    /// What the window shows now, as it was drawn.
    const DrawList& picture() const { return shown; }

    /// How many frames have drawn on the window so far: a picture's age is counted in these, so that a game that does
    /// not draw, hidden or between two windows, ages nothing.
    std::int64_t frames_drawn() const { return drawn_frames; }

    const State& state() const { return states.back(); }

    /// Opens a scope with the present state. The next four change it, until it is popped.
    void push() { states.push_back(state()); }
    void place(const Placement& placement);
    void set_blend(BlendMode blend) { states.back().blend = blend; }
    void clip_to(Rect area);
    void aim_at(Picture& surface, Rect area, bool clear);
    void pop();

    /// Whether something drawn there at that alpha would change a pixel.
    bool would_show(Rect area, double alpha) const;

    void draw(Texture* texture, std::span<const Corner> corners, std::span<const int> indices, double alpha);
    void draw_quad(Texture* texture, Rect area, Rect on_texture, Colour colour, double alpha);

    /// A new target filled with the texture, if any: stretched to fit, and whitened when asked.
    std::unique_ptr<Texture> make_copy(Texture* original, int width, int height, bool white);

    /// Keeps a text for the driver, if that listens and the text can be seen.
    void note_label(std::string_view text, Rect area, double alpha);

    bool keeps_labels = false;
    std::vector<Label> labels; ///< Of the last frame, back to front, in interface coordinates.

private:
    void apply_target();
    void apply_clip();
    std::optional<PixelBox> pixel_clip() const;
    bool is_on_window() const { return !state().surface && state().makes_pixels; }
    void record(DrawList& list, Texture* texture, std::span<const int> indices, BlendMode blend);
    void commit();
    void show_drawn();
    PixelBox whole_window() const;

    /// How a box is made blank before it is drawn again.
    struct Wipe {
        Pixel colour;
        BlendMode blend;
        bool in_batches; ///< For a surface, which may take thousands of draws at once.
    };
    static constexpr Wipe surface_wipe{{255, 255, 255, 255}, BlendMode::erase, true};
    static constexpr Wipe window_wipe{
        {0, 0, 0, 255}, BlendMode::normal, false}; ///< As the display blacks out the window.
    /// Draws the lists' commands in the box, the first list's from that command on.
    void paint(PixelBox box, std::span<const DrawList* const> lists, Wipe wipe, bool is_blank = false,
               std::size_t from = 0);
    /// Draws this frame's picture in the box of the window or of its kept copy.
    void paint_window(PixelBox box, bool is_blank = false);
    void replay(const DrawList& recording, std::size_t from);

    Display* display;
    DrawList drawn; ///< This frame's picture so far.
    DrawList shown; ///< The last picture that reached the display.
    /// What the window shows, for a window that does not hold it between frames, so that a change redraws only its
    /// own pixels.
    std::unique_ptr<Texture> kept;
    PixelBox kept_size;
    bool is_kept = false;      ///< The kept picture is what `shown` draws.
    bool must_draw = true;     ///< Whatever the recording says.
    bool is_committed = false; ///< This frame draws on the display as it goes.
    std::vector<std::shared_ptr<Picture>> held;
    DrawList* capture = nullptr;
    bool foreseeing = false;
    bool drawing = false; ///< Between the start and the end of a frame.
    int* missing = nullptr;
    std::vector<State> states{1};
    std::vector<Vertex> vertices;
    double pixels_per_point = 1;
    std::int64_t drawn_frames = 0;
};

} // namespace wb
