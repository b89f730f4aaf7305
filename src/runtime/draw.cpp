/*
 * Turns calls for sprites, shapes and lines into textured or plain triangles on the current game's
 * canvas. Sprite calls first set the transform with Placed and then go through `draw_part`, which
 * reads that transform to choose a texture and to skip transparent areas. Rounded shapes and lines
 * share one disc picture kept in the runtime state. Calls that would show nothing try to return
 * before they ask for a texture. DrawScope pushes the canvas state and pops it again, so scopes
 * have to end in the reverse order of their start.
 */
#include "runtime/draw.hpp"

#include "runtime/engine/game.hpp"
#include "runtime/state.hpp"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

constexpr int disc_size = 256;

/// Round shapes are cut from this, which gives them a smooth edge.
struct Disc {
    // The corner is half the disc, so a nine-slice of it has quarter circles for corners and no
    // middle of its own.
    Sprite sprite{
        {.width = disc_size, .height = disc_size, .frames = 1, .corner = disc_size / 2},
        std::make_shared<Picture>([](int) { return [] { return std::optional(make_disc(disc_size)); }; }, "disc")};
};

Canvas& canvas()
{
    return Game::current().canvas;
}

/// Lets a draw call that nobody would see return at once.
bool is_wanted(const Sprite& sprite)
{
    // Without pixels to make, a sprite still passes if the canvas keeps labels and the sprite has
    // no name.
    return sprite && (canvas().state().makes_pixels || (canvas().keeps_labels && sprite.name.empty()));
}

int frame_of(const Sprite& sprite, const Look& look)
{
    // The second remainder brings negative frames into range: frame -1 of 4 gives -1, then 3. The
    // sprite must have at least one frame, as the count is the divisor.
    return (look.frame % sprite.frames + sprite.frames) % sprite.frames;
}

// Asks for the texture at the caller's scale times that of the present transform, so the transform
// must be placed before the call. The result can be null, and callers then draw nothing.
Texture* texture_of(const Sprite& sprite, const Look& look, double scale)
{
    canvas().hold(sprite.own_pixels());
    return sprite.picture().texture(frame_of(sprite, look), scale * canvas().state().transform.scale(),
                                    look.silhouette);
}

/// Draws a part of the sprite, pixel for unit, with the sprite's top-left corner at the present origin.
void draw_part(const Sprite& sprite, Rect part, const Look& look)
{
    // Labels are noted before the visibility test, so they are reported even when that test ends
    // the call. A label belongs to the part that holds its centre.
    for (const Label& label : sprite.picture().labels)
        if (part.contains(label.area.centre())) canvas().note_label(label.text, label.area, look.alpha);
    if (!canvas().would_show(part, look.alpha)) return;
    Texture* texture = texture_of(sprite, look, 1);
    if (!texture) return;
    // Only the parts of the frame that show anything: the wholly transparent rest would change no pixel. Each part's
    // edges are worked out from whole pixels of the frame, so that two parts meet exactly and no pixel is drawn twice.
    struct Edges {
        double left, top, right, bottom;
    };
    const Transform& placed = canvas().state().transform;
    std::vector<Edges> drawn;
    if (const auto shown = sprite.picture().shown_parts(frame_of(sprite, look), placed.scale())) {
        // Units per frame pixel. With a sprite 100 wide and a frame 200 wide this is 0.5, so a box
        // at pixel 40 and 20 wide runs from 20 to 30 before it is cut to the part.
        const double across = sprite.width / shown->width;
        const double down = sprite.height / shown->height;
        for (const PixelBox box : shown->parts) {
            const Edges seen{std::max(box.x * across, part.x), std::max(box.y * down, part.y),
                             std::min((box.x + box.width) * across, part.right()),
                             std::min((box.y + box.height) * down, part.bottom())};
            // A box outside the requested part comes out with its edges crossed or touching, and
            // is dropped.
            if (seen.left < seen.right && seen.top < seen.bottom) drawn.push_back(seen);
        }
        if (drawn.empty()) return;
        // Turned, the edge two parts share would be worked out apart for each, and might take a pixel twice or leave
        // it.
        if (!placed.is_upright()) {
            // Widens the first rectangle until it encloses all of them, so that a single one
            // remains.
            for (const Edges& other : drawn)
                drawn.front() = {std::min(drawn.front().left, other.left), std::min(drawn.front().top, other.top),
                                 std::max(drawn.front().right, other.right),
                                 std::max(drawn.front().bottom, other.bottom)};
            drawn.resize(1);
        }
    } else {
        // Without a list of shown parts the whole requested part is drawn.
        drawn.push_back({part.x, part.y, part.right(), part.bottom()});
    }
    std::vector<Canvas::Corner> corners;
    std::vector<int> indices;
    for (const Edges& edges : drawn) {
        const int first = static_cast<int>(corners.size());
        for (const Vec2 at : {Vec2{edges.left, edges.top}, Vec2{edges.right, edges.top},
                              Vec2{edges.right, edges.bottom}, Vec2{edges.left, edges.bottom}})
            corners.push_back({at, {at.x / sprite.width, at.y / sprite.height}, look.tint});
        // Two triangles share each rectangle's four corners. The second rectangle starts at corner
        // 4 and gets 4, 5, 6, 4, 6, 7.
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
    }
    canvas().draw(texture, corners, indices, look.alpha);
}

// Draws the part so that `pin`, a point in the sprite's own units, lands on `at`. The order of the
// two placements matters: scale and angle are set at `at`, and the shift by the pin happens inside
// them, so the sprite turns and grows around the pin. With pin (10, 10) and scale 2, unturned, the
// sprite's top-left corner lies 20 left of and above `at`.
void draw_pinned(const Sprite& sprite, Rect part, Vec2 pin, Vec2 at, const Look& look)
{
    if (!is_wanted(sprite)) return;
    const Placed placed({at.x, at.y, look.scale * look.xscale, look.scale * look.yscale, look.angle});
    const Placed pinned({-pin.x, -pin.y});
    draw_part(sprite, part, look);
}

} // namespace

void draw_sprite(const Sprite& sprite, double x, double y, const Look& look)
{
    draw_pinned(sprite, {0, 0, sprite.width, sprite.height}, sprite.origin, {x, y}, look);
}

// The angle of the look plays no part, so the result describes the unturned sprite.
std::optional<Rect> drawn_opaque_area(const Sprite& sprite, Vec2 at, const Look& look)
{
    const std::optional<Rect> pixels = sprite.opaque_area(look.frame);
    if (!pixels) return std::nullopt;
    const double xscale = look.scale * look.xscale;
    const double yscale = look.scale * look.yscale;
    // A negative scale swaps the sides: pixels from 10 to 40, drawn at 100 with scale -1, cover 60
    // to 90, so the old right edge becomes the left one.
    const double left = xscale < 0 ? pixels->right() : pixels->x;
    const double top = yscale < 0 ? pixels->bottom() : pixels->y;
    return Rect{at.x + left * xscale, at.y + top * yscale, pixels->width * std::abs(xscale),
                pixels->height * std::abs(yscale)};
}

void draw_sprite_part(const Sprite& sprite, Rect part, double x, double y, const Look& look)
{
    const Vec2 first{std::max(part.x, 0.0), std::max(part.y, 0.0)};
    const Rect inside{first.x, first.y, std::min(part.right(), sprite.width) - first.x,
                      std::min(part.bottom(), sprite.height) - first.y};
    // The pin is the requested corner, not the cut one. A part that starts at -5 therefore leaves
    // 5 units empty before the sprite instead of shifting it.
    if (!inside.empty()) draw_pinned(sprite, inside, {part.x, part.y}, {x, y}, look);
}

void draw_sprite_stretched(const Sprite& sprite, Rect area, const Look& look)
{
    if (!is_wanted(sprite)) return;
    // Width and height scale separately to fill the area; the scale and angle of the look are not
    // used.
    const Placed placed({area.x, area.y, area.width / sprite.width, area.height / sprite.height});
    draw_part(sprite, {0, 0, sprite.width, sprite.height}, look);
}

void draw_sprite_fitted(const Sprite& sprite, Rect area, const Look& look)
{
    if (!is_wanted(sprite)) return;
    Look fitted = look;
    // The smaller ratio keeps the proportions: 200 by 100 in an area of 100 by 100 gives 0.5, so
    // 100 by 50 in its centre. A scale in the look multiplies that.
    fitted.scale *= std::min(area.width / sprite.width, area.height / sprite.height);
    const Rect whole{0, 0, sprite.width, sprite.height};
    draw_pinned(sprite, whole, whole.centre(), area.centre(), fitted);
}

void draw_nine_slice(const Sprite& sprite, Rect area, const Look& look)
{
    if (!sprite || area.empty() || !canvas().would_show(area, look.alpha)) return;
    // A sprite without a corner size of its own is cut at a third of its shorter side.
    const double corner = sprite.corner > 0 ? sprite.corner : std::min(sprite.width, sprite.height) / 3;
    // Corners stop at half the area, so opposite ones meet rather than overlap: a corner of 20 in
    // an area 30 wide is drawn as 15.
    const double drawn = std::min({corner * look.scale, area.width / 2, area.height / 2});
    // The texture is chosen for the size of the corners, whatever the stretch of the middle.
    Texture* texture = texture_of(sprite, look, drawn / corner);
    if (!texture) return;

    const double xs[] = {area.x, area.x + drawn, area.right() - drawn, area.right()};
    const double ys[] = {area.y, area.y + drawn, area.bottom() - drawn, area.bottom()};
    const double us[] = {0, corner / sprite.width, 1 - corner / sprite.width, 1};
    const double vs[] = {0, corner / sprite.height, 1 - corner / sprite.height, 1};
    std::array<Canvas::Corner, 16> corners;
    std::vector<int> indices;
    for (int i = 0; i < 16; ++i) {
        corners[i] = {{xs[i % 4], ys[i / 4]}, {us[i % 4], vs[i / 4]}, look.tint};
        // The 16 points form a 4 by 4 grid, row by row. Each point outside the last column and row
        // starts one of the nine cells: point 5 gives 5, 6, 10 and 5, 10, 9.
        if (i % 4 < 3 && i / 4 < 3) indices.insert(indices.end(), {i, i + 1, i + 5, i, i + 5, i + 4});
    }
    canvas().draw(texture, corners, indices, look.alpha);
}

void draw_rectangle(Rect area, Colour colour, double alpha)
{
    canvas().draw_quad(nullptr, area, {}, colour, alpha);
}

void draw_rounded_rectangle(Rect area, double radius, Colour colour, double alpha)
{
    if (radius <= 0) return draw_rectangle(area, colour, alpha);
    // Half the disc times this scale is the radius: 16 gives a scale of 0.125, and 128 times that
    // is 16. The nine-slice caps it at half the area's shorter side.
    draw_nine_slice(state<Disc>().sprite, area, {.scale = 2 * radius / disc_size, .tint = colour, .alpha = alpha});
}

void draw_gradient(Rect area, Colour top_left, Colour top_right, Colour bottom_right, Colour bottom_left, double alpha)
{
    const Canvas::Corner corners[] = {{{area.x, area.y}, {}, top_left},
                                      {{area.right(), area.y}, {}, top_right},
                                      {{area.right(), area.bottom()}, {}, bottom_right},
                                      {{area.x, area.bottom()}, {}, bottom_left}};
    // The triangles meet along the diagonal from top left to bottom right, so each of the other
    // two colours reaches only one triangle.
    canvas().draw(nullptr, corners, std::array{0, 1, 2, 0, 2, 3}, alpha);
}

void draw_ellipse(Rect area, Colour colour, double alpha)
{
    draw_sprite_stretched(state<Disc>().sprite, area, {.tint = colour, .alpha = alpha});
}

void draw_circle(Vec2 centre, double radius, Colour colour, double alpha)
{
    draw_ellipse(Rect::centred(centre.x, centre.y, 2 * radius, 2 * radius), colour, alpha);
}

void draw_line(Vec2 from, Vec2 to, double width, Colour colour, double alpha)
{
    // The vertical difference is negated, so a line towards smaller y has a positive angle: from
    // (0, 0) to (0, -10) gives 90.
    const double angle = std::atan2(from.y - to.y, to.x - from.x) * 180 / std::numbers::pi;
    const Placed along({.x = from.x, .y = from.y, .angle = angle});
    // A rectangle of no height, grown by half the width, gives round ends that reach past both
    // points: length 10 and width 4 become 14 by 4 with radius 2.
    draw_rounded_rectangle(Rect{0, 0, distance(from, to), 0}.grown(width / 2), width / 2, colour, alpha);
}

// Puts all the lines into one draw call with one visibility test for their common bounds. The ends
// are cut square, not rounded as in `draw_line`.
void draw_hairlines(std::span<const std::pair<Vec2, Vec2>> lines, double width, Colour colour, double alpha)
{
    // Written as a negation so that a width that is not a number also leaves here.
    if (lines.empty() || !(width > 0)) return;
    double left = lines.front().first.x;
    double top = lines.front().first.y;
    double right = left;
    double bottom = top;
    for (const auto& [from, to] : lines) {
        left = std::min({left, from.x, to.x});
        top = std::min({top, from.y, to.y});
        right = std::max({right, from.x, to.x});
        bottom = std::max({bottom, from.y, to.y});
    }
    const Sprite& disc = state<Disc>().sprite;
    if (!canvas().would_show(Rect{left, top, right - left, bottom - top}.grown(width), alpha)) return;
    // Across the line the disc's middle column, as the long sides of a line's nine slices show it.
    Texture* texture = texture_of(disc, {}, width / disc_size);
    if (!texture) return;
    std::vector<Canvas::Corner> corners;
    std::vector<int> indices;
    corners.reserve(4 * lines.size());
    indices.reserve(6 * lines.size());
    for (const auto& [from, to] : lines) {
        const double length = distance(from, to);
        // A line without length has no direction and would divide by zero below.
        if (!(length > 0)) continue;
        // Both vectors are half the width long. From (0, 0) to (10, 0) with width 2 they are (1,
        // 0) and (0, 1), so the quad spans -1 to 11 by -1 to 1.
        const Vec2 along = (to - from) * (width / 2 / length);
        const Vec2 across{-along.y, along.x};
        const int first = static_cast<int>(corners.size());
        corners.push_back({from - along - across, {0.5, 0}, colour});
        corners.push_back({to + along - across, {0.5, 0}, colour});
        corners.push_back({to + along + across, {0.5, 1}, colour});
        corners.push_back({from - along + across, {0.5, 1}, colour});
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
    }
    if (!indices.empty()) canvas().draw(texture, corners, indices, alpha);
}

void draw_polygon(std::span<const Vec2> corners, Colour colour, double alpha)
{
    std::vector<Canvas::Corner> fan;
    std::vector<int> indices;
    for (const Vec2 corner : corners) {
        const int i = static_cast<int>(fan.size());
        // From the third corner on, each one closes a triangle with the first corner and the one
        // before it, so five corners make three. The outline must be convex for this fan to fill
        // exactly its inside; fewer than three corners draw nothing.
        if (i >= 2) indices.insert(indices.end(), {0, i - 1, i});
        fan.push_back({corner, {}, colour});
    }
    if (!indices.empty()) canvas().draw(nullptr, fan, indices, alpha);
}

void foresee(const std::function<void()>& paint)
{
    canvas().foresee(paint);
}

void foresee_for_surface(const std::function<void()>& paint, double magnification)
{
    canvas().foresee(paint, magnification);
}

bool are_pictures_decoding()
{
    const std::shared_ptr<Workers>& decoders = platform().decoders;
    // Without a decoder pool the answer is false.
    return decoders && decoders->busy();
}

// The canvas counts into this object from now on and hands back the counter it used before, which
// the destructor needs.
WithoutWaiting::WithoutWaiting() : outer(canvas().count_missing(&count))
{
}

WithoutWaiting::~WithoutWaiting()
{
    canvas().count_missing(outer);
    // An enclosing scope also learns what was missing in this one.
    if (outer) *outer += count;
}

DrawScope::DrawScope()
{
    canvas().push();
}

DrawScope::~DrawScope()
{
    canvas().pop();
}

Placed::Placed(const Placement& placement)
{
    canvas().place(placement);
}

Clipped::Clipped(Rect area)
{
    canvas().clip_to(area);
}

Blended::Blended(Blend blend)
{
    // Indexed by the number of the Blend value, so the order here must follow that enumeration.
    constexpr BlendMode modes[] = {BlendMode::normal, BlendMode::add, BlendMode::erase, BlendMode::keep_alpha};
    canvas().set_blend(modes[static_cast<int>(blend)]);
}

} // namespace wb
