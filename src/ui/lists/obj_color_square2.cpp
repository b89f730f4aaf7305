/*
 * Lets the user choose a colour by dragging on a hue ring or on the square inside it. on_press
 * decides which part is held, on_step turns the pointer's position into hue or into sat and val
 * until the pointer is up, and the drawing works the cursors' places back from those three values.
 */
#include "ui/lists/obj_color_square2.hpp"

#include "art/widgets.hpp"
#include "runtime/input.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <algorithm>
#include <numbers>

namespace wb {
namespace {

constexpr double full = 255;
constexpr double turn = 2 * std::numbers::pi;
constexpr double ring_radius = 162;
constexpr double ring_reach = 28;
constexpr Rect square = Rect::centred(0, 0, 180, 180);

void draw_cursor(Vec2 centre, double radius, Colour colour)
{
    draw_circle(centre, radius + 6, colour::ink);
    draw_circle(centre, radius + 4, colour::white);
    draw_circle(centre, radius, colour);
}

} // namespace

void obj_color_square2::on_create()
{
    // 190 each way. on_press tests only the ring's inner edge, so this ellipse is what limits it
    // outside.
    hit_size = Vec2{2, 2} * (ring_radius + ring_reach);
    shape = Shape::ellipse;
    tween(image_alpha).from(0).to(1).over(0.2s);
}

Colour obj_color_square2::chosen_colour() const
{
    return from_hsv({hue / full, sat / full, val / full});
}

void obj_color_square2::set_colour(Colour colour)
{
    const Hsv hsv = to_hsv(colour);
    hue = hsv.hue * full;
    sat = hsv.saturation * full;
    val = hsv.value * full;
}

void obj_color_square2::on_press()
{
    if (!visible || is_behind_dialog(*this)) return;
    const Vec2 point = pointer().position - position();
    // The ring begins 134 from the centre. The square's own corners lie about 127 out and still
    // count as the square; the corners of the grown area, about 150 out, belong to the ring.
    if (distance(point, {}) >= ring_radius - ring_reach)
        held = Part::ring;
    else if (square.grown(16).contains(point))
        held = Part::square;
    if (held != Part::none && when_touched) when_touched();
}

void obj_color_square2::on_step()
{
    const Vec2 point = pointer().position - position();
    // y grows downwards, so it is negated. Straight up gives 0.25 of a turn, hue 63.75; straight
    // down gives -0.25, which the + 1 and fmod turn into 0.75, hue 191.25.
    if (held == Part::ring) hue = std::fmod(std::atan2(-point.y, point.x) / turn + 1, 1) * full;
    if (held == Part::square) {
        sat = std::clamp((point.x - square.x) / square.width, 0.0, 1.0) * full;
        val = std::clamp((square.bottom() - point.y) / square.height, 0.0, 1.0) * full;
    }
    // Let go last, so that the position at the release still counts.
    if (!pointer().down) held = Part::none;
}

void obj_color_square2::on_draw_interface()
{
    const Placed local(placement());
    draw_ring();
    draw_square();
}

void obj_color_square2::draw_ring() const
{
    const double angle = hue / full * turn;
    draw_sprite(spr::hue_ring, 0, 0);
    draw_cursor(Vec2{std::cos(angle), -std::sin(angle)} * ring_radius, 20, from_hsv({hue / full, 1, 1}));
}

void obj_color_square2::draw_square() const
{
    draw_rounded_rectangle(square.grown(4), 6, colour::sand);
    draw_rectangle(square, from_hsv({hue / full, 1, 1}));
    draw_sprite_stretched(spr::tint_square, square);
    draw_cursor({square.x + square.width * sat / full, square.bottom() - square.height * val / full}, 12,
                chosen_colour());
}

} // namespace wb
