/*
 * Sets the look of the welcome buttons at creation, with the drawing otherwise left to their
 * shared base. Each on_create runs the base's first, so the face, label and pulse chosen here
 * stand over whatever it set. Only the "next" button draws its own content, and only the yes/no
 * button can change its look later, by event.
 */
#include "screens/login/first_welcome_buttons.hpp"

#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/draw.hpp"
#include "runtime/draw_text.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

constexpr Vec2 next_size{240, 80};
constexpr double ring_offset = 80;
constexpr double ring_radius = 26;
constexpr double label_margin = 14; // Between the label and the face's edge, or the ring.
constexpr Vec2 large_size{340, 84};
constexpr Vec2 register_size{280, 80};
constexpr Vec2 yes_no_size{170, 76};

} // namespace

void btn_ftw_next::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::blue, next_size);
    do_pulse = false;
}

void btn_ftw_next::draw_content() const
{
    draw_face();
    const Vec2 centre = face_top().centre();
    // The label has the face left of the ring, and shrinks to stay on it.
    const double left = centre.x - next_size.x / 2 + label_margin;
    // Measured from the centre, the label runs from -120 + 14 = -106 to 80 - 26 - 14 = 40, which
    // leaves it 146 wide.
    const double right = centre.x + ring_offset - ring_radius - label_margin;
    draw_label({left, centre.y - next_size.y / 2, right - left, next_size.y}, text,
               {.size = 32, .colour = colour::white, .shadow = 2});
    draw_circle({centre.x + ring_offset, centre.y}, ring_radius, colour::green);
    draw_sprite(spr::glyph_right, centre.x + ring_offset, centre.y, {.scale = 0.5, .tint = colour::white});
}

void btn_login_large::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::green, large_size);
    text = localizedString("login1");
    do_pulse = false;
}

void btn_register_account::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::green, register_size);
    text = localizedString("register");
    do_pulse = false;
}

void btn_yes_no::on_create()
{
    Super::on_create();
    // btn_yes starts true, so this first pass gives the "yes" look; whoever clears the flag
    // afterwards must send the event again.
    user_event(apply_choice);
    do_pulse = false;
}

void btn_yes_no::on_user_event(int event)
{
    if (event != apply_choice) return Super::on_user_event(event);
    set_face(spr::button, btn_yes ? tone::green : tone::red, yes_no_size);
    text = localizedString(btn_yes ? "yes" : "no");
    icon = btn_yes ? spr::glyph_check : spr::glyph_cross;
}

} // namespace wb
