#pragma once

#include "runtime/colour.hpp"
#include "runtime/geometry.hpp"
#include "runtime/sprite.hpp"

#include <optional>
#include <span>

namespace wb {

/// How a sprite is drawn. Name what differs, in this order: `{.frame = 1, .scale = 0.5, .alpha = image_alpha}`.
struct Look {
    int frame = 0; ///< Wraps round.
    double scale = 1;
    double xscale = 1; ///< Times `scale`; negative mirrors.
    double yscale = 1;
    double angle = 0; ///< Degrees, anticlockwise.
    Colour tint = colour::white;
    double alpha = 1;
    bool silhouette = false; ///< The sprite's shape in plain `tint`.
};

/// Draws the sprite with its origin at (x, y).
void draw_sprite(const Sprite& sprite, double x, double y, const Look& look = {});

/// Where draw_sprite puts the opaque pixels of the look's frame: their box, scaled and mirrored as the look says but
/// not turned, in the coordinates of the view. None when the frame shows nothing.
std::optional<Rect> drawn_opaque_area(const Sprite& sprite, Vec2 at, const Look& look = {});

/// Draws a part of a frame, given in its pixels, with the part's top-left corner at (x, y).
void draw_sprite_part(const Sprite& sprite, Rect part, double x, double y, const Look& look = {});

/// Fills the area with the sprite. Of the look, frame, tint, alpha and silhouette count.
void draw_sprite_stretched(const Sprite& sprite, Rect area, const Look& look = {});

/// Draws the sprite centred in the area, as large as fits without changing its proportions.
void draw_sprite_fitted(const Sprite& sprite, Rect area, const Look& look = {});

/// Fills the area keeping the corners unstretched (times the look's `scale`); they shrink when there is no room.
void draw_nine_slice(const Sprite& sprite, Rect area, const Look& look = {});

void draw_rectangle(Rect area, Colour colour, double alpha = 1);
void draw_rounded_rectangle(Rect area, double radius, Colour colour, double alpha = 1);
void draw_gradient(Rect area, Colour top_left, Colour top_right, Colour bottom_right, Colour bottom_left,
                   double alpha = 1);
void draw_ellipse(Rect area, Colour colour, double alpha = 1);
void draw_circle(Vec2 centre, double radius, Colour colour, double alpha = 1);
void draw_line(Vec2 from, Vec2 to, double width, Colour colour, double alpha = 1);
/// Draws the lines, in order, as `draw_line` would but with square ends, which no one could tell from round ones on a
/// line a pixel or two wide; as one batch, and with a third of the triangles, for a card that draws in memory pays
/// for every thin sliver it covers.
void draw_hairlines(std::span<const std::pair<Vec2, Vec2>> lines, double width, Colour colour, double alpha = 1);

/// Fills the fan of triangles round the first corner: any convex shape, or a slice of pie.
void draw_polygon(std::span<const Vec2> corners, Colour colour, double alpha = 1);

/// Draws nothing, but has every picture that `paint` would draw decoded from now on, many side by side on other
/// threads, so that the drawing that follows finds them ready rather than waiting for each in turn. A picture is
/// ordered at the size the screen would draw it.
void foresee(const std::function<void()>& paint);
/// The same for what a surface will be painted with, at the magnification it is painted at.
void foresee_for_surface(const std::function<void()>& paint, double magnification);

/// While it lasts, a picture that is not decoded yet is ordered and counted rather than waited for, even on a surface,
/// where it leaves its place empty: a cache draws again once none was missing, and the game's thread goes on meanwhile.
class WithoutWaiting {
public:
    WithoutWaiting();
    ~WithoutWaiting();
    WithoutWaiting(const WithoutWaiting&) = delete;
    WithoutWaiting& operator=(const WithoutWaiting&) = delete;

    /// The pictures missing so far.
    int missing() const { return count; }

private:
    int count = 0;
    int* outer;
};

/// Whether pictures are being decoded in the background: one that was missing may come any moment.
bool are_pictures_decoding();

/// Where a group of drawings goes and how it shows as a whole.
struct Placement {
    double x = 0;
    double y = 0;
    double xscale = 1;
    double yscale = 1;
    double angle = 0;
    double alpha = 1;
};

/// A scope that changes how everything inside it is drawn, and puts things back when it ends.
class DrawScope {
public:
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

protected:
    DrawScope();
    ~DrawScope();
};

/// Moves, scales, turns and fades what is drawn, so a window can draw round its own centre:
/// `const Placed local(placement());`. Scopes nest.
struct Placed : DrawScope {
    explicit Placed(const Placement& placement);
};

/// Keeps drawing inside the area.
struct Clipped : DrawScope {
    explicit Clipped(Rect area);
};

enum class Blend {
    normal,
    add,
    erase,      ///< Cuts the drawn shape out of a surface.
    keep_alpha, ///< Paints only where a surface already shows something.
};

struct Blended : DrawScope {
    explicit Blended(Blend blend);
};

} // namespace wb
