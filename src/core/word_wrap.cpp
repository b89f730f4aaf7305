/*
 * Both functions build their text line by line, measure each candidate line before accepting it,
 * and mark a break with "#". One breaks running text at blanks, the other a list between its
 * items.
 */
#include "core/word_wrap.hpp"

#include "runtime/values.hpp"

namespace wb {

std::string string_wordwrap_width(std::string_view text, double width, const TextStyle& style, bool split_words)
{
    // Takes over the font and size alone, so that other settings, such as a wrap width, do not
    // affect the measuring.
    const TextStyle plain{.font = style.font, .size = style.size};
    std::string wrapped;
    std::string line;
    for (const std::string& character : characters(text)) {
        if (character == "#" || character == "\n") {
            wrapped += std::exchange(line, {}) + character;
            continue;
        }
        // A blank never causes a break itself, so blanks at a line's end may pass the width.
        if (character != " " && !line.empty() && measure_text(line + character, plain).x > width) {
            // Without a blank rfind gives npos, and adding 1 wraps it to 0. If "go hom" has no
            // room for "e", this is 3: "go #" is put out and "hom" stays. At 0 the word runs over
            // the width, unless split_words cuts it here.
            const std::size_t after_blank = line.rfind(' ') + 1;
            if (const std::size_t cut = after_blank == 0 && split_words ? line.size() : after_blank; cut > 0) {
                wrapped += line.substr(0, cut) + "#";
                line.erase(0, cut);
            }
        }
        line += character;
    }
    return wrapped + line;
}

std::string join_wrapped(const std::vector<std::string>& items, std::string_view separator, double width,
                         const TextStyle& style)
{
    const TextStyle plain{.font = style.font, .size = style.size, .literal = true};
    std::string joined;
    std::string line;
    for (const std::string& item : items) {
        if (line.empty()) {
            line = item;
            continue;
        }
        std::string longer = line + std::string(separator) + item;
        if (measure_text(longer, plain).x <= width) {
            line = std::move(longer);
            continue;
        }
        // The full line is put out and the item that did not fit starts the next one, without the
        // separator.
        joined += std::exchange(line, item) + "#";
    }
    return joined + line;
}

} // namespace wb
