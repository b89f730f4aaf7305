#include "runtime/draw_text.hpp"

#include "runtime/engine/game.hpp"
#include "runtime/graphics/typesetter.hpp"
#include "runtime/state.hpp"
#include "runtime/values.hpp"

#include <algorithm>

namespace wb {
namespace {

// In ems.
constexpr double line_pitch = 1.25;
/// Burmese stacks its letters high above the line and deep below it: its lines stand further apart, so that the
/// medials under one line clear the vowels over the next, and half that room stands above its first line and below
/// its last, so that a box that holds the text holds its marks too.
constexpr double stacked_leading = 0.35;
constexpr double baseline_below_middle = 0.35;

constexpr double smallest_size = 6;
constexpr double shrink_step = 0.93;
constexpr int largest_rendering = 192;

struct Layout {
    std::vector<std::string> lines;
    double size = 0;
    double width = 0;
    double leading = 0; ///< In ems, between two lines.

    double pitch() const { return (line_pitch + leading) * size; }
    double height() const { return static_cast<double>(lines.size()) * pitch(); }
};

bool is_dash(std::string_view word)
{
    return word == "-" || word == "\u2013" || word == "\u2014";
}

/// The next word with the blank before it, and with the dashes that stand alone after it: a dash between two words
/// ends its line rather than begins the next.
std::string_view next_word(std::string_view paragraph)
{
    std::size_t end = paragraph.find(' ', 1);
    while (end != std::string_view::npos) {
        const std::size_t after = paragraph.find(' ', end + 1);
        if (!is_dash(paragraph.substr(end + 1, after == std::string_view::npos ? after : after - end - 1))) break;
        end = after;
    }
    return paragraph.substr(0, end);
}

void add_wrapped(std::vector<std::string>& lines, std::string_view paragraph, Font font, double ems)
{
    Typesetter& typesetter = state<Typesetter>();
    lines.emplace_back();
    while (!paragraph.empty()) {
        const std::string_view word = next_word(paragraph);
        paragraph.remove_prefix(word.size());
        if (lines.back().empty() || typesetter.width(font, lines.back() + std::string(word)) <= ems)
            lines.back() += word;
        else
            lines.emplace_back(word.substr(1));
    }
}

Layout lay_out_at(double size, std::string_view text, const TextStyle& style)
{
    Layout layout{.size = size, .leading = stacks_letters(text) ? stacked_leading : 0};
    for (std::size_t end = 0; end != std::string_view::npos; text.remove_prefix(std::min(end + 1, text.size()))) {
        end = text.find_first_of(style.literal ? "\n" : "#\n");
        if (style.wrap_width > 0)
            add_wrapped(layout.lines, text.substr(0, end), style.font, style.wrap_width / size);
        else
            layout.lines.emplace_back(text.substr(0, end));
    }
    for (const std::string& line : layout.lines)
        layout.width = std::max(layout.width, state<Typesetter>().width(style.font, line) * size);
    return layout;
}

Layout lay_out(std::string_view text, const TextStyle& style)
{
    Layout layout = lay_out_at(style.size, text, style);
    while (style.wrap_width > 0 && style.max_height > 0 && layout.height() > style.max_height &&
           layout.size > smallest_size)
        layout = lay_out_at(layout.size * shrink_step, text, style);

    // A word too long for the wrap width shrinks the text too.
    double fit = 1;
    for (const double limit : {style.max_width, style.wrap_width})
        if (limit > 0 && layout.width > limit) fit = std::min(fit, limit / layout.width);
    if (style.max_height > 0 && layout.height() > style.max_height)
        fit = std::min(fit, style.max_height / layout.height());
    layout.size *= fit;
    layout.width *= fit;
    return layout;
}

/// Text at rest is rendered at its very size. Text that is growing takes the next of a few sizes, so that an
/// animation does not render it anew in every frame.
int rendering_size(double pixels_per_em)
{
    const double whole = std::round(pixels_per_em);
    const double step = pixels_per_em > 64 ? 16 : 4;
    const double size = std::abs(pixels_per_em - whole) < 0.01 ? whole : std::ceil(pixels_per_em / step) * step;
    return std::clamp(to_int(size), 1, largest_rendering);
}

/// Draws the lines once, in one colour, their letters grown by `outline`. Only the front layer has the pictures.
void draw_layer(const Layout& layout, Rect area, const TextStyle& style, Colour colour, double outline,
                bool front = false)
{
    Canvas& canvas = Game::current().canvas;
    const Transform transform = canvas.state().transform;
    const int pixels_per_em = rendering_size(layout.size * transform.scale());
    const double unit = layout.size / pixels_per_em; // One rendered pixel.
    const double ring = std::round(2 * outline / unit) / 2;
    const double share = static_cast<int>(style.halign) / 2.0;

    double baseline = area.y + ((line_pitch + layout.leading) / 2 + baseline_below_middle) * layout.size;
    for (const std::string& text : layout.lines) {
        const Typesetter::Line& line = state<Typesetter>().render(style.font, text, pixels_per_em, ring);
        const double width = (line.area.width + 2 * line.area.x) * unit;
        Vec2 start{area.x + (area.width - width) * share, baseline};
        if (transform.is_upright() && transform.x_axis.x != 0 && transform.y_axis.y != 0) {
            const Vec2 pixel = transform(start); // On a whole pixel it stays crisp.
            start.x += (std::round(pixel.x) - pixel.x) / transform.x_axis.x;
            start.y += (std::round(pixel.y) - pixel.y) / transform.y_axis.y;
        }
        const Placed placed({start.x, start.y, unit, unit});
        if (line.texture) canvas.draw_quad(line.texture.get(), line.area, {0, 0, 1, 1}, colour, style.alpha);
        if (front && line.colours) canvas.draw_quad(line.colours.get(), line.area, {0, 0, 1, 1}, Colour{}, style.alpha);
        baseline += layout.pitch();
    }
}

} // namespace

Rect draw_text(double x, double y, std::string_view text, const TextStyle& style)
{
    if (text.empty() || !(style.size > 0)) return {x, y, 0, 0};
    const Layout layout = lay_out(text, style);
    const Rect area{x - layout.width * static_cast<int>(style.halign) / 2,
                    y - layout.height() * static_cast<int>(style.valign) / 2, layout.width, layout.height()};

    Canvas& canvas = Game::current().canvas;
    if (canvas.keeps_labels) canvas.note_label(style.literal ? text : replace_all(text, "#", " "), area, style.alpha);
    if (!canvas.would_show(area.grown(layout.size), style.alpha)) return area;

    // A text that had to shrink keeps its proportions.
    const double outline = std::min(style.outline * std::sqrt(layout.size / style.size), layout.size / 4);
    if (style.shadow > 0)
        draw_layer(layout, {area.x + style.shadow, area.y + style.shadow, area.width}, style,
                   style.shadow_colour.value_or(style.back), outline);
    if (outline > 0) draw_layer(layout, area, style, style.back, outline);
    draw_layer(layout, area, style, style.colour, 0, true);
    return area;
}

Vec2 measure_text(std::string_view text, const TextStyle& style)
{
    if (!(style.size > 0)) return {};
    const Layout layout = lay_out(text, style);
    return {layout.width, layout.height()};
}

double fitted_text_size(std::string_view text, const TextStyle& style)
{
    if (!(style.size > 0)) return 0;
    return lay_out(text, style).size;
}

std::vector<std::string> text_lines(std::string_view text, const TextStyle& style)
{
    if (!(style.size > 0)) return {};
    return lay_out(text, style).lines;
}

Caret caret_in_line(Rect drawn, std::string_view line, std::size_t characters, const TextStyle& style)
{
    Typesetter& typesetter = state<Typesetter>();
    const std::string whole(line);
    const double ems = typesetter.width(style.font, whole);
    if (!(ems > 0)) return {drawn.x};
    // However far the line shrank to fit, it covers what was drawn.
    const Caret in_ems = typesetter.caret(style.font, whole, characters);
    return {drawn.x + in_ems.x * drawn.width / ems, in_ems.leftwards};
}

bool stacks_letters(std::string_view text)
{
    return std::ranges::any_of(to_utf32(text), [](char32_t character) {
        return (character >= 0x1000 && character <= 0x109F) || (character >= 0xA9E0 && character <= 0xA9FF) ||
               (character >= 0xAA60 && character <= 0xAA7F);
    });
}

double line_height(const TextStyle& style)
{
    return line_pitch * style.size;
}

bool can_draw(std::string_view text)
{
    return state<Typesetter>().can_draw(Font::reading, std::string(text));
}

bool set_language_font(const std::string& file_name)
{
    return state<Typesetter>().set_language_font(file_name);
}

} // namespace wb
