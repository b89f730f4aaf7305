#pragma once

#include "runtime/graphics/picture.hpp"
#include "runtime/graphics/transform.hpp"

namespace wb {

/// Where drawing goes right now, and how: the target, and the placement, clip and blend of the open scopes.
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
    void end_frame();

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

    Display* display;
    std::vector<State> states{1};
    std::vector<Vertex> vertices;
    double pixels_per_point = 1;
};

} // namespace wb
