#pragma once

#include "runtime/delayed_call.hpp"
#include "runtime/object.hpp"
#include "ui/text_input/emoji_layout.hpp"

namespace wb {

/// A chat field that shows emoji as pictures and lets a touch place the cursor. The keyboard edits only the text
/// before the cursor. Its position is its top-left corner.
class tb_emoji_chat : public Kind<tb_emoji_chat> {
public:
    enum Event { clear = 1 };

    std::string text;
    std::string placeholder;
    int max_length = 48; ///< An emoji counts as one; below 0 there is no limit.
    double width = 350;
    double height = 80;
    double line_height = 80;
    bool multiline = false; ///< Return breaks the line, and a drag beyond the edge scrolls.

    bool active = false;         ///< It owns the keyboard.
    bool refused_letter = false; ///< For a moment after a letter that no font of the game draws was typed.
    int cursor_position = 0;

    void gmkb_input_set_active(bool on);
    void gmkb_input_set_cursor_position(int position);
    Rect bounds() const override { return {x, y, width, height}; }

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_press() override;
    void on_release() override;
    void on_global_release() override;
    void on_draw_interface() override;

    void take_typed_text();
    void follow_touch();
    void gmkb_input_refresh_text();
    void gmkb_input_refresh_cursor();
    void gmkb_input_refresh_view(bool validate_only);
    void draw_line_of_text(int index) const;
    Rect text_area() const;

    std::string text_before_cursor;
    std::string text_after_cursor;
    std::vector<LaidOutLine> lines;
    int cursor_on_line = 0;
    int cursor_line_position = 0;
    double start_at_line = 0; ///< The first line shown, in part when it is a fraction.
    int cursor_blink_step = 0;
    bool pressed = false;
    DelayedCall letter_notice;
};

} // namespace wb
