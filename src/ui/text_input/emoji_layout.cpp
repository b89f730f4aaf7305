/*
 * Cuts text into characters as a reader sees them, measures each as an emoji sprite or as text,
 * and lays them out in lines. gmkb_string_get_chars leads: it measures each piece from
 * characters_and_emoji once and appends it to the last line, opening a new line at a line break or
 * when the width runs out. Sprites are kept by code in shared state.
 */
#include "ui/text_input/emoji_layout.hpp"

#include "platform/files.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"
#include "runtime/values.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace wb {
namespace {

constexpr char32_t joiner = 0x200D;
constexpr char32_t first_symbol = 0x2600;
constexpr double emoji_swell = 1.25;

struct EmojiSprites {
    std::map<char32_t, Sprite> by_code;
};

bool modifies(char32_t code)
{
    return code == joiner || code == 0xFE0F || code == 0x20E3 || (code >= 0x1F3FB && code <= 0x1F3FF);
}

bool is_line_break(const std::string& character)
{
    return character == "\n" || character == "\r";
}

LaidOutChar measured(const std::string& character, TextStyle style)
{
    if (is_line_break(character)) return {.character = character};
    if (const Sprite picture = gmkb_char_get_sprite(character)) return {character, style.size * emoji_swell, picture};
    // Between two bars, so that a blank has its width too.
    style.literal = true;
    return {.character = character,
            .width = measure_text("|" + character + "|", style).x - measure_text("||", style).x};
}

} // namespace

std::vector<std::string> characters_and_emoji(std::string_view text)
{
    std::vector<std::string> pieces;
    char32_t previous = 0;
    for (const char32_t code : to_utf32(text)) {
        // Two emoji with the joiner between them make one piece: the joiner attaches to the first,
        // and the second attaches because the code before it was the joiner. A modifier at the
        // very start still opens a piece.
        if (pieces.empty() || !(modifies(code) || previous == joiner)) pieces.emplace_back();
        pieces.back() += to_utf8({&code, 1});
        previous = code;
    }
    return pieces;
}

Sprite gmkb_char_get_sprite(const std::string& character)
{
    // Only the first code counts, so an emoji with modifiers gets the sprite of its base.
    const char32_t code = to_utf32(character)[0];
    if (code < first_symbol) return {};
    // The entry is made even when the file is missing, so the empty sprite is remembered and the
    // file is not looked for again.
    const auto [entry, is_new] = state<EmojiSprites>().by_code.try_emplace(code);
    const std::string file = fmt::format("emoji/{:x}.png", static_cast<unsigned>(code));
    if (is_new && files().exists(file)) entry->second = load_sprite(file);
    return entry->second;
}

std::vector<LaidOutLine> gmkb_string_get_chars(std::string_view text, const TextStyle& style, double width,
                                               bool word_wrap)
{
    std::vector<LaidOutLine> lines(1);
    int word_start = 0;
    bool after_gap = false;
    for (const std::string& character : characters_and_emoji(text)) {
        LaidOutChar next = measured(character, style);
        LaidOutLine& line = lines.back();
        const int length = static_cast<int>(line.size());
        const bool is_gap = character == " " || is_line_break(character);
        // Where a wrap may cut the line. A gap is a word of its own, and without word wrap so is
        // every character, which leaves nothing to carry over.
        if (!word_wrap || is_gap || after_gap) word_start = length;
        after_gap = is_gap;

        const double line_width = gmkb_input_get_line_width(line, length) + next.width;
        // A negative width leaves only line breaks to open lines. Asking for length > 0 gives each
        // line at least one character, even one wider than the limit.
        if (is_line_break(character) || (width >= 0 && line_width > width && length > 0)) {
            // The word goes along, unless it is too long for any line.
            const bool word_fits = line_width - gmkb_input_get_line_width(line, word_start) <= width;
            // With a width of 50 and characters of 10, the second b of "aaa bbb" would reach 60.
            // Its word began at index 4, so the first b moves to the new line and "aaa " stays.
            const auto cut = line.begin() + (word_fits ? word_start : length);
            LaidOutLine opened(cut, line.end());
            line.erase(cut, line.end());
            lines.push_back(std::move(opened));
            word_start = 0;
            // A space that wraps starts the new line without indenting it.
            if (is_gap) next.width = 0;
        }
        lines.back().push_back(std::move(next));
    }
    return lines;
}

double gmkb_input_get_line_width(const LaidOutLine& line, int count)
{
    double width = 0;
    for (int index = 0; index < count && index < std::ssize(line); ++index)
        width += line[static_cast<std::size_t>(index)].width;
    return width;
}

} // namespace wb
