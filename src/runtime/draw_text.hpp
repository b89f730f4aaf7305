#pragma once

#include "runtime/colour.hpp"
#include "runtime/geometry.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

/// Characters that a face lacks come from the language's font or from Noto, shaped for their script.
enum class Font {
    interface, ///< Quicksand Bold.
    reading,   ///< Andika Bold, for the English the learner reads.
};

enum class HAlign { left, centre, right };
enum class VAlign { top, middle, bottom };

/// The size of text that is drawn "at scale 1".
inline constexpr double base_text_size = 32;

/// How a text is drawn. Name what differs, in this order: `{.size = 40, .colour = colour::white, .outline = 3}`.
struct TextStyle {
    Font font = Font::interface;
    double size = base_text_size; ///< Pixels to the em.
    Colour colour = colour::ink;
    double alpha = 1;
    HAlign halign = HAlign::centre;
    VAlign valign = VAlign::middle;
    double wrap_width = 0; ///< Above 0, lines are broken at blanks to stay within it, never before a lone dash.
    double max_width = 0;  ///< Above 0, the text shrinks until it is no wider.
    double max_height = 0; ///< Above 0, the text shrinks (and wraps anew) until it is no taller.
    double outline = 0;    ///< Width in pixels of a ring in `back`.
    double shadow = 0;     ///< Offset in pixels of a drop shadow in `back`, ringed as the letters are.
    Colour back = colour::ink;
    std::optional<Colour> shadow_colour; ///< The shadow's, where it differs from the ring's.
    bool literal = false;                ///< "#" is a character like any other, as in typed text.
};

/// Draws the text and returns the area it covers. "#" and newline break lines.
Rect draw_text(double x, double y, std::string_view text, const TextStyle& style = {});

/// The width and height that draw_text would cover.
Vec2 measure_text(std::string_view text, const TextStyle& style = {});
/// The size that draw_text would draw the text at, once it has shrunk to its limits.
double fitted_text_size(std::string_view text, const TextStyle& style = {});
/// The lines that draw_text would break the text into.
std::vector<std::string> text_lines(std::string_view text, const TextStyle& style = {});

/// Where a caret stands in a line of text: on the far side of the last character written before it, as that
/// character reads, so at its left in Hebrew or Arabic.
struct Caret {
    double x = 0;
    bool leftwards = false; ///< The text before it reads right to left, and grows to the caret's left.
};

/// Where the caret stands after the first `characters` characters of a line that draw_text drew over `drawn`.
Caret caret_in_line(Rect drawn, std::string_view line, std::size_t characters, const TextStyle& style = {});

/// The distance between two lines.
double line_height(const TextStyle& style);

/// Whether the text holds letters stacked far over and under their line, as Burmese's are, that take more room
/// between lines than others.
bool stacks_letters(std::string_view text);

/// Names a font file of the home folder or the content that is asked before Noto; "" for none.
/// False when it cannot be read.
bool set_language_font(const std::string& file_name);

} // namespace wb
