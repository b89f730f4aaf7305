#pragma once

#include "runtime/draw_text.hpp"

#include <optional>

namespace wb {

/// A short text that must stay inside the area: it shrinks a little, and wraps when that is not enough.
Rect draw_label(Rect area, std::string_view text, TextStyle style = {});

/// Running text: wrapped to the area, shrunk until it fits, and placed by the style's alignment.
Rect draw_paragraph(Rect area, std::string_view text, TextStyle style = {});

/// The size at which draw_label, or with `as_paragraph` draw_paragraph, draws the text.
double fitted_label_size(Rect area, std::string_view text, TextStyle style, bool as_paragraph = false);

/// Centred text with an ink outline, shrunk to `max_width` when that is above 0.
Rect draw_text_outline_auto(double x, double y, std::string_view text, double size, double max_width = 0,
                            Colour colour = colour::white, double alpha = 1);

/// The same with a drop shadow.
Rect draw_text_drop_auto(double x, double y, std::string_view text, double size, double max_width = 0,
                         Colour colour = colour::white, double alpha = 1);

/// A text without its colour tags, and what they asked for.
struct TaggedText {
    std::string text;
    std::optional<Colour> front;
    std::optional<Colour> back;
};

/// "&amp;fc;&amp;c_red;" sets the front colour and "&amp;bc;&amp;c_red;" the back colour; the first of each counts.
TaggedText take_colour_tags(std::string_view text);

/// draw_text, with the text's own colour tags winning over the style.
Rect draw_tagged_text(double x, double y, std::string_view text, TextStyle style = {});

} // namespace wb
