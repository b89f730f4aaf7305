#pragma once

#include "runtime/draw_text.hpp"

#include <string>
#include <vector>

namespace wb {

/// Puts "#" after the last blank before a line in this style would pass the width. With `split_words`, a word that
/// alone is too wide is cut. For text that is only drawn, TextStyle::wrap_width does the same.
std::string string_wordwrap_width(std::string_view text, double width, const TextStyle& style = {},
                                  bool split_words = false);

/// The items joined by `separator`, with "#" before each item that would take its line in this style past the width.
/// The break takes the separator's place, so that no line ends or begins with it: a list reads down the lines as it
/// reads along them. An item too wide for a line of its own stands alone on one.
std::string join_wrapped(const std::vector<std::string>& items, std::string_view separator, double width,
                         const TextStyle& style = {});

} // namespace wb
