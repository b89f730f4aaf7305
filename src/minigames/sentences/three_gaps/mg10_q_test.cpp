/*
 * Cuts the sentence into words and gaps, places them line by line, and draws them from that stored
 * layout. Positions are relative to the view, so it can move without a new layout. What fills a
 * gap is read afresh at each draw, so answers may change freely, but a change of text or scale
 * needs lay_out first.
 */
#include "minigames/sentences/three_gaps/mg10_q_test.hpp"

#include "runtime/draw_text.hpp"
#include "runtime/time.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {

constexpr double wrap_width = 842;
constexpr double blank_width = 170;
constexpr double max_ans_width = 150;
constexpr double text_size = 50;
constexpr Colour light_golden = rgb(0xFFDE75);
constexpr Colour right_green = rgb(0x1E9B34);
constexpr Colour wrong_red = rgb(0xE0302A);

TextStyle sentence_style(double scale)
{
    return {.font = Font::reading, .size = text_size * scale, .halign = HAlign::left, .valign = VAlign::top};
}

} // namespace

void mg10_q_test::lay_out()
{
    pieces.clear();
    const TextStyle style = sentence_style(scale);
    const double space = measure_text(" ", style).x;
    line_height = measure_text("Ag", style).y * 1.25;
    Vec2 cursor;
    const auto place = [&](Piece piece, double gap_after) {
        // A piece already at the start of a line is never wrapped, so one wider than the line
        // simply overhangs. At scale 0.8 the limit is 673.6.
        if (cursor.x > 0 && cursor.x + piece.width > wrap_width * scale) cursor = {0, cursor.y + line_height};
        piece.at = cursor;
        cursor.x += piece.width + gap_after;
        pieces.push_back(std::move(piece));
    };

    int blank = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t next_blank = rest.find(three_gaps::blank);
        const std::string_view words = rest.substr(0, next_blank);
        // A word stays whole, with what sticks to it; a full stop after a gap follows the gap on its line.
        std::size_t start = 0;
        while (start < words.size()) {
            if (words[start] == ' ') {
                ++start;
                continue;
            }
            const std::size_t end = std::min(words.find(' ', start), words.size());
            const std::string word(words.substr(start, end - start));
            // Only text that directly follows a gap, with no space between, starts at 0 here; a
            // leading space would have moved start on.
            const bool sticks = start == 0 && !pieces.empty() && pieces.back().blank >= 0;
            // Takes back the space that was added after the gap.
            if (sticks) cursor.x -= space;
            place({.text = word, .width = measure_text(word, style).x}, space);
            start = end;
        }
        if (next_blank == std::string_view::npos) break;
        // Gaps have a fixed width whatever the answer, so the layout neither shifts nor hints at
        // the word's length.
        place({.blank = blank++, .width = blank_width * scale}, space);
        rest.remove_prefix(next_blank + three_gaps::blank.size());
    }
}

Rect mg10_q_test::blank_area(int index) const
{
    for (const Piece& piece : pieces)
        if (piece.blank == index) return {x + piece.at.x, y + piece.at.y, piece.width, line_height};
    // An index without a gap gives an empty rectangle.
    return {};
}

void mg10_q_test::on_draw_interface()
{
    const TextStyle style = sentence_style(scale);
    for (const Piece& piece : pieces) {
        if (piece.blank >= 0) {
            draw_blank(piece);
            continue;
        }
        draw_text(x + piece.at.x, y + piece.at.y, piece.text, style);
    }
}

void mg10_q_test::draw_blank(const Piece& piece) const
{
    const Rect area = blank_area(piece.blank);
    const std::string& word = answer[piece.blank];
    // Whole-number division counts seconds, so the glow is on for one second and off for the next,
    // until a word is put in.
    const bool glows = word.empty() && highlight && piece.blank == curr_blank && frame_count() / frame_rate % 2 == 0;
    if (glows) draw_rounded_rectangle(area.grown(6), 14, light_golden, 0.8);
    draw_rounded_rectangle({area.x, area.bottom() - 12, area.width, 6}, 3, colour::ink);
    if (word.empty()) return;
    TextStyle style = sentence_style(scale);
    style.halign = HAlign::centre;
    style.colour = is_correct_answ[piece.blank] ? right_green : wrong_red;
    // At scale 0.8 the word gets 120 of the gap's 136, which leaves room at both ends.
    style.max_width = max_ans_width * scale;
    draw_text(area.centre().x, area.y, word, style);
}

} // namespace wb
