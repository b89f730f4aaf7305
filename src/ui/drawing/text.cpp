/*
 * Fits text into areas and reads the colour tags inside it, on top of the runtime's `draw_text`.
 * Labels and paragraphs both end in `draw_within`, which turns an area into size limits and an
 * anchor point; they differ in when they wrap. `fitted_label_size` makes the same choices without
 * drawing, so a change to how either wraps must be made there as well. Tagged text has its tags
 * removed first, and their colours then replace those of the style.
 */
#include "ui/drawing/text.hpp"

#include <algorithm>
#include <array>

namespace wb {
namespace {

/// A label that would have to shrink below this share of its size wraps instead.
constexpr double least_one_line_share = 0.7;

constexpr std::string_view front_tag = "&amp;fc;";
constexpr std::string_view back_tag = "&amp;bc;";
constexpr std::array<std::pair<std::string_view, Colour>, 9> colour_keys{{
    {"&amp;c_red;", colour::red},
    {"&amp;c_green;", colour::green},
    {"&amp;c_blue;", colour::blue},
    {"&amp;c_yellow;", colour::yellow},
    {"&amp;c_orange;", rgb(0xFF8A3D)},
    {"&amp;c_purple;", colour::purple},
    {"&amp;c_white;", colour::white},
    {"&amp;c_black;", colour::ink},
    {"&amp;c_gray;", colour::faded_ink},
}};

TextStyle within(Rect area, TextStyle style)
{
    style.max_width = area.width;
    style.max_height = area.height;
    return style;
}

Rect draw_within(Rect area, std::string_view text, TextStyle style)
{
    // Limits of 0 mean no limit, so an empty area must stop here or the text would be drawn at
    // full size.
    if (area.empty()) return {};
    style = within(area, style);
    // `draw_text` takes an anchor rather than a box, so the point moves to the edge or middle that
    // the alignment refers to.
    const double x = style.halign == HAlign::left    ? area.x
                     : style.halign == HAlign::right ? area.right()
                                                     : area.centre().x;
    const double y = style.valign == VAlign::top      ? area.y
                     : style.valign == VAlign::bottom ? area.bottom()
                                                      : area.centre().y;
    return draw_text(x, y, text, style);
}

std::optional<Colour> take_tags(std::string& text, std::string_view tag)
{
    std::optional<Colour> first;
    // The search resumes where the tag was cut out, so tags that directly follow one another are
    // all found.
    for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) {
        text.erase(at, tag.size());
        for (const auto& [key, colour] : colour_keys) {
            // A tag at the very end leaves `at` equal to the text's length, which `compare`
            // accepts and treats as no match. If no key follows, the tag is still removed but sets
            // no colour, and the text after it stays.
            if (text.compare(at, key.size(), key) != 0) continue;
            text.erase(at, key.size());
            // Later tags are removed as well, but the colour found first is kept.
            first = first.value_or(colour);
            break;
        }
    }
    return first;
}

/// A label that must shrink too far on one line takes two or more, where the area has the height for them: it wraps
/// only when that draws it larger. Its width is measured without the style's own limits, which would have it seem to
/// fit.
TextStyle label_wrapping(Rect area, std::string_view text, TextStyle style)
{
    TextStyle unlimited = style;
    unlimited.max_width = unlimited.max_height = 0;
    // In an area 300 wide, a text of 400 needs a share of 0.75 and stays on one line; one of 500
    // would need 0.6, so wrapping is tried.
    if (measure_text(text, unlimited).x * least_one_line_share <= area.width) return style;
    TextStyle wrapped = style;
    wrapped.wrap_width = area.width;
    // On a tie the single line wins.
    return fitted_text_size(text, within(area, wrapped)) > fitted_text_size(text, within(area, style)) ? wrapped
                                                                                                       : style;
}

} // namespace

Rect draw_label(Rect area, std::string_view text, TextStyle style)
{
    return draw_within(area, text, label_wrapping(area, text, style));
}

Rect draw_paragraph(Rect area, std::string_view text, TextStyle style)
{
    style.wrap_width = area.width;
    return draw_within(area, text, style);
}

double fitted_label_size(Rect area, std::string_view text, TextStyle style, bool as_paragraph)
{
    if (as_paragraph)
        style.wrap_width = area.width;
    else
        style = label_wrapping(area, text, style);
    // An empty area gives 0, in step with `draw_within`, which draws nothing there.
    return area.empty() ? 0 : fitted_text_size(text, within(area, style));
}

Rect draw_text_outline_auto(double x, double y, std::string_view text, double size, double max_width, Colour colour,
                            double alpha)
{
    // A tenth of the size, within limits: 34 gives 3.4, while 10 is raised to 2 and 80 is held at
    // 6.
    const double ring = std::clamp(size / 10, 2.0, 6.0);
    return draw_text(x, y, text,
                     {.size = size, .colour = colour, .alpha = alpha, .max_width = max_width, .outline = ring});
}

Rect draw_text_drop_auto(double x, double y, std::string_view text, double size, double max_width, Colour colour,
                         double alpha)
{
    // A size of 48 drops the shadow by 3; below 16 it stays at 1, so small text keeps a visible
    // shadow.
    const double offset = std::max(1.0, size / 16);
    return draw_text(x, y, text,
                     {.size = size, .colour = colour, .alpha = alpha, .max_width = max_width, .shadow = offset});
}

TaggedText take_colour_tags(std::string_view text)
{
    TaggedText tagged{.text = std::string(text)};
    tagged.front = take_tags(tagged.text, front_tag);
    tagged.back = take_tags(tagged.text, back_tag);
    return tagged;
}

Rect draw_tagged_text(double x, double y, std::string_view text, TextStyle style)
{
    const TaggedText tagged = take_colour_tags(text);
    style.colour = tagged.front.value_or(style.colour);
    style.back = tagged.back.value_or(style.back);
    return draw_text(x, y, tagged.text, style);
}

} // namespace wb
