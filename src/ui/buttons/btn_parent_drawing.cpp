/*
 * Works out a button's areas and paints face, icon and label. The areas build on one another:
 * face_size() gives the whole face, face_top() cuts off the lip, and caption_area() takes margins
 * and the icon's room from what is left. Painting happens round (0, 0) under a placement that
 * on_draw_interface() sets up. An override of caption_area() moves the icon along with the label,
 * since the icon is placed from that area's left edge.
 */
#include "ui/buttons/btn_parent.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double lip_height = 11;
constexpr double label_margin = 14;
constexpr double icon_gap = 6;
/// Above and below a caption: more for one of two lines, whose outline would otherwise touch the face's rim.
constexpr double label_inset = 2;
constexpr double wrapped_label_inset = 7;
constexpr double held_shade = 0.14;

} // namespace

void btn_parent::set_face(const Sprite& sprite, int frame, Vec2 size)
{
    sprite_index = sprite;
    image_index = frame;
    use_nineslice = size.x > 0 || sprite.corner > 0;
    if (size.x <= 0) return;
    width = size.x;
    height = size.y;
}

Vec2 btn_parent::face_size() const
{
    return use_nineslice ? Vec2{width, height} : Vec2{sprite_index.width, sprite_index.height};
}

Rect btn_parent::bounds() const
{
    if (mask_index || hit_size.x > 0) return Object::bounds();
    // The dip of a tap must not take the button from under the finger.
    const bool at_rest = has_spawned && !is_imploding;
    // Once spawned, a face 220 wide stays 220 wide here even while it is drawn at half scale.
    // Before that, and while leaving, the drawn scale counts, so a button still at scale 0 has no
    // area. The absolute value keeps a mirrored button's size positive.
    const double xscale = std::abs((at_rest ? p_xscale_start : image_xscale) * base_xscale);
    const double yscale = std::abs((at_rest ? p_yscale_start : image_yscale) * base_yscale);
    return Rect::centred(x, y, face_size().x * xscale, face_size().y * yscale);
}

Rect btn_parent::face_top() const
{
    const Vec2 size = face_size();
    // The lip shrinks with low faces: a height of 76 loses 11 and keeps 65, a height of 40 loses
    // 7.2 and keeps 32.8.
    return {-size.x / 2, -size.y / 2, size.x, size.y - std::min(lip_height, size.y * 0.18)};
}

void btn_parent::on_draw_interface()
{
    // Drawn before the placement below, so the rays lie behind the face and do not turn or dip
    // with it.
    if (do_sunray) draw_sunray(position(), 0.5 * p_xscale_start * p_xscale_spin_base, image_alpha);
    // Applies for as long as it lives, so it needs a name to last through draw_content().
    const Placed local({x, y, image_xscale * base_xscale, image_yscale * base_yscale, image_angle, image_alpha});
    draw_content();
}

void btn_parent::draw_content() const
{
    if (draw_spr) draw_face();
    const Rect top = face_top();
    if (text.empty() || !draw_texts) return draw_icon(top.centre());

    const Rect area = caption_area();
    // Steps back over the room that caption_area() left. On a face of 220 by 76 the icon's side is
    // 47.12 and the label starts at -42.88, so the icon is centred at -72.44 and its left edge
    // meets the margin at -96.
    if (icon) draw_icon({area.x - icon_gap - face_size().y * icon_scale / 2, top.centre().y});
    draw_caption(area);
}

Rect btn_parent::caption_area() const
{
    const Rect top = face_top();
    // A narrow face gets a smaller margin: 7.2 at a width of 60.
    const double margin = std::min(label_margin, top.width * 0.12);
    const double inset = label_wraps ? wrapped_label_inset : label_inset;
    Rect area{top.x + margin, top.y + inset, top.width - 2 * margin, top.height - 2 * inset};
    if (icon && !text.empty()) {
        const double side = face_size().y * icon_scale;
        area.x += side + icon_gap;
        area.width -= side + icon_gap;
    }
    return area;
}

void btn_parent::draw_face() const
{
    const Sprite& face = is_held && press ? press : sprite_index;
    const Colour tint = is_held && !press ? mix(image_blend, colour::ink, held_shade) : image_blend;
    const Look look{.frame = static_cast<int>(image_index), .tint = tint};
    const Rect area = Rect::centred(0, 0, face_size().x, face_size().y);
    if (face.corner > 0)
        draw_nine_slice(face, area, look);
    else
        draw_sprite_stretched(face, area, look);
}

void btn_parent::draw_icon(Vec2 centre) const
{
    if (!icon) return;
    // The shorter side counts, so the icon also fits a face that is taller than wide.
    const double side = std::min(face_size().x, face_size().y) * icon_scale;
    // Nested in the button's own placement, so the icon turns round its own centre.
    const Placed turned({.x = centre.x + icon_xoff, .y = centre.y + icon_yoff, .angle = icon_rot});
    draw_sprite_fitted(icon, Rect::centred(0, 0, side, side), {.frame = icon_subimg, .tint = col});
}

void btn_parent::draw_caption(Rect area) const
{
    if (text.empty() || !draw_texts) return;
    const Rect placed{area.x + text_xoff, area.y + text_yoff, area.width, area.height};
    if (label_wraps)
        draw_paragraph(placed, text, label_style());
    else
        draw_label(placed, text, label_style());
}

double btn_parent::fitted_text_size() const
{
    // Has to use the same area, style and wrapping as draw_caption(), or the size told would
    // differ from the one drawn.
    return fitted_label_size(caption_area(), text, label_style(), label_wraps);
}

TextStyle btn_parent::label_style() const
{
    return {.font = m_draw_font,
            .size = text_size,
            .colour = f_c,
            .halign = fn_halign,
            .outline = f_c == b_c ? 0 : out_line_px,
            .back = b_c};
}

} // namespace wb
