#pragma once

#include "runtime/draw_text.hpp"
#include "runtime/sprite.hpp"

#include <string>
#include <vector>

namespace wb {

/// One character of a text that is laid out by hand.
struct LaidOutChar {
    std::string character;
    double width = 0;
    Sprite sprite; ///< An emoji's picture, drawn `width` across.
};

using LaidOutLine = std::vector<LaidOutChar>;

/// The characters of a text, where an emoji with its modifiers and joined parts is one.
std::vector<std::string> characters_and_emoji(std::string_view text);

/// The emoji's picture, loaded once; empty for any other character and for an emoji that the game has no picture of.
Sprite gmkb_char_get_sprite(const std::string& character);

/// Breaks the text into at least one line of at most `width` (negative: no limit), between words with `word_wrap`.
/// A line break is the first character of the line it opens.
std::vector<LaidOutLine> gmkb_string_get_chars(std::string_view text, const TextStyle& style, double width,
                                               bool word_wrap);

/// The width of the line's first characters.
double gmkb_input_get_line_width(const LaidOutLine& line, int count);

} // namespace wb
