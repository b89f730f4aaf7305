/*
 * Runs a chat field whose text is split at the cursor: the keyboard's buffer holds the part before
 * it, and the part after it is joined on again when typing changes the buffer. On a step, an
 * active field takes typed text, follows a held touch and lets go once the keyboard is hidden. New
 * text is laid out into lines first, then the cursor's line is found, then the scroll position,
 * because each stage reads the result of the one before. Positions count characters, not bytes.
 */
#include "ui/text_input/tb_emoji_chat.hpp"

#include "art/kit.hpp"
#include "art/widgets.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/graphics/typesetter.hpp"
#include "runtime/input.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/values.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/text_input/p_btn_text_box.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr TextStyle glyph_style{.size = 28, .literal = true};
constexpr double padding_h = 20;
constexpr double cursor_height = 40;
constexpr int cursor_blink_delay = 30;
constexpr double lines_a_frame = 0.25;

int length_of(std::string_view text)
{
    return static_cast<int>(characters_and_emoji(text).size());
}

} // namespace

void tb_emoji_chat::on_create()
{
    placeholder = localizedString("tap_here_to_type");
    gmkb_input_refresh_text();
}

void tb_emoji_chat::on_destroy()
{
    if (active) keyboard().hide();
}

void tb_emoji_chat::on_user_event(int event)
{
    if (event != clear) return;
    text.clear();
    keyboard().set_buffer("");
    keyboard().hide();
    gmkb_input_set_active(false);
}

void tb_emoji_chat::on_press()
{
    pressed = visible && !is_behind_dialog(*this);
}

void tb_emoji_chat::on_release()
{
    // Reads the flag set in on_press, so it has to run before on_global_release clears it.
    if (pressed && !active) gmkb_input_set_active(true);
}

void tb_emoji_chat::on_global_release()
{
    pressed = false;
}

void tb_emoji_chat::on_step()
{
    if (!active) return gmkb_input_refresh_text();
    // Counts from 0 to 60. The caret shows during steps 0 to 29, and typing or moving the cursor
    // returns the count to 0 so that it shows at once.
    cursor_blink_step = (cursor_blink_step + 1) % (2 * cursor_blink_delay + 1);
    if (keyboard().take_changed()) take_typed_text();
    if (pressed) follow_touch();
    if (keyboard().take_return() && !multiline) keyboard().hide();
    if (!keyboard().is_visible()) gmkb_input_set_active(false);
}

void tb_emoji_chat::take_typed_text()
{
    cursor_blink_step = 0;
    std::string typed = keyboard().buffer();
    // It would be drawn as an empty box.
    if (!can_draw(typed)) {
        typed = drawable_part(typed);
        keyboard().set_buffer(typed);
        refused_letter = true;
        // A notice still running from an earlier letter would clear the flag too soon for this
        // one.
        letter_notice.cancel();
        letter_notice = after(refusal_notice_time, [this] { refused_letter = false; });
    }
    const std::string edited = typed + text_after_cursor;
    // Too long a text is refused whole by giving the keyboard its former buffer. With a limit of
    // 48, 20 characters before the cursor and 28 after it, one more makes 49, and the buffer goes
    // back to the 20.
    if (max_length >= 0 && length_of(edited) > max_length) return keyboard().set_buffer(text_before_cursor);
    text = edited;
    text_before_cursor = typed;
    // Set directly, because gmkb_input_set_cursor_position would split the text again and write
    // the buffer back to the keyboard.
    cursor_position = length_of(text_before_cursor);
    gmkb_input_refresh_text();
}

void tb_emoji_chat::follow_touch()
{
    const Rect area = text_area();
    const Vec2 touch = pointer().position;
    if (multiline && touch.y < area.y) start_at_line -= lines_a_frame;
    if (multiline && touch.y > area.bottom()) start_at_line += lines_a_frame;
    // Clamps the scroll without bringing the cursor's line into view, which would undo the drag.
    gmkb_input_refresh_view(true);

    const double depth_in_lines = (std::clamp(touch.y, area.y, area.bottom() - 1) - area.y) / line_height;
    const auto row = std::min(static_cast<std::size_t>(start_at_line + depth_in_lines), lines.size() - 1);
    int column = 0;
    double pen = area.x;
    for (const LaidOutChar& character : lines[row]) {
        // The left half of a character puts the cursor before it, the right half after it.
        if (touch.x < pen + character.width / 2) break;
        pen += character.width;
        ++column;
    }
    // The place before a line's first character is the end of the line above.
    int position = row > 0 ? std::max(column, 1) : column;
    // With lines of 10 and 5 characters, a touch at the start of the second gives 1 + 10 = 11,
    // since position 10 is shown at the end of the first.
    for (std::size_t above = 0; above < row; ++above) position += static_cast<int>(lines[above].size());
    gmkb_input_set_cursor_position(position);
}

void tb_emoji_chat::gmkb_input_set_active(bool on)
{
    // This field is among those switched off, so it has to come before active is set. The calls
    // with false skip the loop, so the recursion is one level deep.
    if (on)
        for (tb_emoji_chat* editor : all<tb_emoji_chat>()) editor->gmkb_input_set_active(false);
    active = on;
    // No real position is -1, so the call below cannot return early, not even for an empty text at
    // position 0, and the buffer is loaded before the keyboard shows.
    cursor_position = on ? -1 : 0;
    if (on) {
        gmkb_input_set_cursor_position(length_of(text));
        keyboard().show(KeyboardKind::text, multiline, true);
    }
    gmkb_input_refresh_text();
}

void tb_emoji_chat::gmkb_input_set_cursor_position(int position)
{
    if (std::exchange(cursor_position, position) == position) return;
    cursor_blink_step = 0;
    text_before_cursor.clear();
    text_after_cursor.clear();
    int index = 0;
    for (const std::string& character : characters_and_emoji(text))
        (index++ < position ? text_before_cursor : text_after_cursor) += character;
    keyboard().set_buffer(text_before_cursor);
    gmkb_input_refresh_cursor();
}

void tb_emoji_chat::gmkb_input_refresh_text()
{
    // The last argument is false just when the placeholder is laid out.
    lines = gmkb_string_get_chars(text.empty() && !active ? placeholder : text, glyph_style, text_area().width,
                                  active || !text.empty());
    gmkb_input_refresh_cursor();
    gmkb_input_refresh_view(false);
}

void tb_emoji_chat::gmkb_input_refresh_cursor()
{
    cursor_on_line = 0;
    cursor_line_position = cursor_position;
    for (const LaidOutLine& line : lines) {
        // A position equal to the line's length stays at that line's end. The last line takes
        // whatever remains.
        if (cursor_line_position <= std::ssize(line) || &line == &lines.back()) return;
        cursor_line_position -= static_cast<int>(line.size());
        ++cursor_on_line;
    }
}

void tb_emoji_chat::gmkb_input_refresh_view(bool validate_only)
{
    const double visible_lines = height / line_height;
    const double line = cursor_on_line;
    if (!validate_only) start_at_line = active ? std::min(line, std::max(start_at_line, line + 1 - visible_lines)) : 0;
    start_at_line = std::max(0.0, std::min(start_at_line, static_cast<double>(lines.size()) - visible_lines));
}

Rect tb_emoji_chat::text_area() const
{
    return {x + padding_h, y, width - 2 * padding_h, height};
}

void tb_emoji_chat::on_draw_interface()
{
    const Placed faded({.alpha = image_alpha});
    draw_nine_slice(spr::inset, bounds());
    if (active) draw_nine_slice(spr::text_box_glow, bounds());
    {
        const Clipped inside(bounds().grown(-4));
        // A view scrolled by a fraction reaches one row further: from 0.5 with 3 visible lines,
        // row 3 still passes 3 < 3.5 and is cut off by the clip.
        for (int index = to_int(start_at_line);
             index < std::ssize(lines) && index < start_at_line + height / line_height; ++index)
            draw_line_of_text(index);
    }
    if (refused_letter && active) draw_letter_refusal({bounds().centre().x, bounds().bottom() + 6}, 22);
}

void tb_emoji_chat::draw_line_of_text(int index) const
{
    const LaidOutLine& line = lines[static_cast<std::size_t>(index)];
    const double middle = std::round(y + (index + 0.5 - start_at_line) * line_height);
    TextStyle style = glyph_style;
    if (text.empty()) style.colour = colour::faded_ink;
    double pen = text_area().x;
    for (const auto& [character, advance, picture] : line) {
        if (picture)
            draw_sprite_fitted(picture, Rect::centred(pen + advance / 2, middle, advance, advance));
        else if (advance > 0)
            draw_text(pen + advance / 2, middle, character, style);
        pen += advance;
    }
    if (active && index == cursor_on_line && cursor_blink_step < cursor_blink_delay) {
        const double caret = text_area().x + gmkb_input_get_line_width(line, cursor_line_position);
        draw_rectangle({caret, middle - cursor_height / 2, 3, cursor_height}, colour::blue);
    }
}

} // namespace wb
