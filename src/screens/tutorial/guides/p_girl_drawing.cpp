/*
 * Draws a guide and its words from the state that the dialog engine keeps. on_draw_interface
 * chooses between speech bubble and bottom box by speech; both fit the shared layout to the whole
 * line and then draw as many characters as have been typed. bubble_area and figure_area tell
 * others where things stand, using the same sums as the drawing.
 */
#include "art/kit.hpp"
#include "runtime/values.hpp"
#include "screens/tutorial/guides/p_girl.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double text_size = 30;
constexpr double bubble_gap = 150; ///< From the guide's middle.
constexpr Vec2 bubble_padding{32, 22};
constexpr double least_text_width = 120;
constexpr double screen_margin = 12;
constexpr double face_height = 80; ///< Above the guide's middle.
constexpr double box_level = 0.92;
constexpr double box_padding = 26;

Vec2 text_room(Bubble bubble, bool is_left)
{
    if (bubble == Bubble::wide) return {is_left ? 800.0 : 1120.0, 150};
    return {560, bubble == Bubble::large ? 240.0 : 160.0};
}

} // namespace

Look p_girl::figure_pose() const
{
    // A guide nods along while its words appear.
    const bool is_talking = isTypewriterWriting && !chat_text.empty();
    // The height changes by at most 1.2 percent either way, and only once the first characters are
    // on show.
    const double nod = is_talking ? 0.012 * std::sin(static_cast<double>(frame_count()) * 0.7) : 0;
    Look pose = look();
    pose.xscale *= is_left ? 1 : -1;
    pose.yscale *= 1 + nod;
    return pose;
}

void p_girl::on_draw_interface()
{
    const bool shows_text = chat != Bubble::none && bubble_alpha > 0;
    // The box is drawn before the figure and so lies under it, while the bubble comes last and
    // lies over it.
    if (shows_text && !speech) draw_box();
    if (speech || chat != Bubble::none) {
        const Figure shown = figure(figure_pose());
        draw_sprite(sprite_index, shown.place.x, shown.place.y, shown.look);
    }
    if (shows_text && speech) draw_bubble();
}

p_girl::Figure p_girl::figure(Look pose) const
{
    return {{x, y}, pose};
}

std::optional<Rect> p_girl::figure_area() const
{
    // Matches the condition in on_draw_interface: with neither speech nor a bubble chosen, no
    // figure is drawn, so it has no area.
    if (!visible || (!speech && chat == Bubble::none)) return std::nullopt;
    const Figure shown = figure(figure_pose());
    return drawn_opaque_area(sprite_index, shown.place, shown.look);
}

std::optional<Rect> p_girl::bubble_area()
{
    if (!speech || chat == Bubble::none || bubble_alpha <= 0) return std::nullopt;
    // Fitted to the whole line, so the bubble keeps its size while the words appear. draw_bubble
    // relies on this call having laid out the text.
    layout.fit(sTypewriterSourceString, text_room(chat, is_left), m_draw_font, text_size * chat_text_scale);
    const Vec2 size = Vec2{std::max(least_text_width, layout.size().x), layout.size().y} + bubble_padding * 2;
    // For a guide on the right at x 1000 with text 300 wide, the bubble is 300 + 2 * 32 = 364 wide
    // and starts at 1000 - 150 - 364 = 486.
    const double left = is_left ? x + bubble_gap : x - bubble_gap - size.x;
    const double top = y - (chat == Bubble::large || chat == Bubble::wide ? chat_y_lg : chat_y);
    // The outer max wins, so a bubble too big for the screen keeps its left and top margins.
    return Rect{std::max(screen_margin, std::min(left, screen_width - screen_margin - size.x)),
                std::max(screen_margin, std::min(top, screen_height - screen_margin - size.y)), size.x, size.y};
}

void p_girl::draw_bubble()
{
    const std::optional<Rect> shown = bubble_area();
    if (!shown) return;
    const Rect area = *shown;
    draw_speech_bubble(area, {x, y - face_height * image_yscale}, flip_y, bubble_scale, bubble_alpha);
    layout.draw(Vec2{area.x, area.y} + bubble_padding, char_count(chat_text), tagged_colour.value_or(f_c), text_alpha);
}

Rect p_girl::box_area() const
{
    return Rect::centred(screen_centre.x, screen_height * box_level + box_y, box_w, box_h);
}

Rect p_girl::box_text_area() const
{
    Rect area = box_area().grown(-box_padding);
    // On a screen 720 high the default box reaches down to 662.4 + 90 = 752.4, past the edge, so
    // its text area is made to end at 720 - 12 = 708.
    area.height = std::min(area.bottom(), screen_height - screen_margin) - area.y;
    return area;
}

void p_girl::draw_box()
{
    const Rect area = box_text_area();
    draw_nine_slice(spr::panel, box_area(), {.alpha = bubble_alpha});
    layout.fit(sTypewriterSourceString, {area.width, area.height}, m_draw_font, text_size * chat_text_scale);
    // Centred in height within the text area, by the size of the whole line, so the words do not
    // shift as they are typed.
    layout.draw({area.x, area.centre().y - layout.size().y / 2}, char_count(chat_text), tagged_colour.value_or(f_c),
                text_alpha);
}

} // namespace wb
