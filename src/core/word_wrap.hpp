#pragma once

#include "runtime/draw_text.hpp"

namespace wb {

/// Puts "#" after the last blank before a line in this style would pass the width. With `split_words`, a word that
/// alone is too wide is cut. For text that is only drawn, TextStyle::wrap_width does the same.
std::string string_wordwrap_width(std::string_view text, double width, const TextStyle& style = {},
                                  bool split_words = false);

} // namespace wb
