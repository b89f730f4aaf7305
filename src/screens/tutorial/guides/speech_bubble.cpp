/*
 * Fits guide text to a room and draws it inside a bubble that grows out of its speaker's side.
 * BubbleText::fit does the wrapping and measuring and keeps the result, which size and draw only
 * read, so fit has to run before either of them. draw_speech_bubble shares no state with the text
 * and has to be given an area by its caller.
 */
#include "screens/tutorial/guides/speech_bubble.hpp"

#include "art/guides.hpp"
#include "core/word_wrap.hpp"
#include "runtime/draw.hpp"
#include "runtime/values.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double smallest_text = 18;
constexpr double shrink_step = 2;
constexpr double corner_room = 46;

} // namespace

void BubbleText::fit(const std::string& text, Vec2 room, Font font, double largest_size)
{
    const Request request{text, room, font, largest_size};
    if (request == fitted) return;
    fitted = request;
    style = {
        .font = font, .size = std::max(smallest_text, largest_size), .halign = HAlign::left, .valign = VAlign::top};
    // Starting from 23 this tries 23, 21 and 19 and stops there, since 17 would fall under the
    // smallest size. Text that is still too tall then keeps its last size and extent, so the
    // extent can exceed the room.
    for (;; style.size -= shrink_step) {
        lines = replace_all(string_wordwrap_width(text, room.x, style, true), " #", "#");
        extent = measure_text(lines, style);
        if (extent.y <= room.y || style.size - shrink_step < smallest_text) return;
    }
}

void BubbleText::draw(Vec2 top_left, int shown, Colour colour, double alpha) const
{
    TextStyle tinted = style;
    tinted.colour = colour;
    tinted.alpha = alpha;
    draw_text(top_left.x, top_left.y, shown < char_count(fitted.text) ? substring(lines, 0, shown) : lines, tinted);
}

void draw_speech_bubble(Rect area, Vec2 speaker, bool flipped, double scale, double alpha)
{
    const bool speaker_is_left = speaker.x < area.centre().x;
    const auto between = [](double value, double low, double high) { return std::max(low, std::min(value, high)); };
    const double middle = area.centre().y;
    // The root is both the tail's place and the point of growth. In a box 60 high the two corner
    // limits would cross, at 46 and 14 from the top; taking the middle into account makes both 30
    // and centres the tail.
    const Vec2 root = flipped ? Vec2{between(speaker.x, area.x + corner_room, area.right() - corner_room), area.y}
                              : Vec2{speaker_is_left ? area.x : area.right(),
                                     between(speaker.y, std::min(middle, area.y + corner_room),
                                             std::max(middle, area.bottom() - corner_room))};

    const Placed grown({root.x, root.y, scale, scale, 0, alpha});
    draw_nine_slice(spr::guide_bubble, {area.x - root.x, area.y - root.y, area.width, area.height});
    // The tail's picture points left and a little down.
    const double side = speaker_is_left ? 1 : -1;
    draw_sprite(spr::guide_bubble_tail, 0, 0, flipped ? Look{.yscale = -side, .angle = -90} : Look{.xscale = side});
}

} // namespace wb
