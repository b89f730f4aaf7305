/*
 * Sets up and draws a left-aligned text box with an optional button at its right end. The button
 * is a separate instance that sends submit back to the box, which hides the keyboard and then runs
 * the parent's event. The box therefore creates it on request, makes it follow and destroys it at
 * its own end.
 */
#include "ui/text_input/tb_text_left_aligned.hpp"

#include "art/kit.hpp"
#include "art/widgets.hpp"
#include "runtime/keyboard.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

constexpr double button_inset = 40;
constexpr double button_side = 64;
constexpr int button_lead = 5;

} // namespace

void tb_text_left_aligned::on_create()
{
    // The base runs first, so that the values below replace its defaults.
    Super::on_create();
    halign = HAlign::left;
    keyboard_kind = KeyboardKind::email;
    strict_set = ",{}|';\"";
    text_size = 28;
    find_btn_sprite = spr::text_box_find;
}

void tb_text_left_aligned::on_destroy()
{
    Super::on_destroy();
    destroy_instance(btn_find);
}

void tb_text_left_aligned::on_user_event(int event)
{
    switch (event) {
    case add_find_button: return add_button();
    case submit: keyboard().hide(); return perform_event(_parent, _parent_event);
    default: return Super::on_user_event(event);
    }
}

void tb_text_left_aligned::add_button()
{
    // A repeated request adds no second button. The flag and the icon are read here, so they must
    // be set before add_find_button is sent.
    if (!create_find_button || btn_find) return;
    btn_find = createButtonTargeted(x + inset_w / 2 - button_inset, y + 2, depth - button_lead, {this, submit},
                                    {.sprite = spr::button_round,
                                     .frame = tone::green,
                                     .size = {button_side, button_side},
                                     .icon = find_btn_sprite});
    btn_find->ignore_click_arr = ignore_click_arr;
    btn_find->hide_key = false; // It works at the first tap, also in the middle of typing.
    btn_find->follow(this);
}

bool tb_text_left_aligned::refuses_tap() const
{
    // A tap on the button must not count as a tap on the box beneath it.
    return Super::refuses_tap() || (btn_find && btn_find->is_under_pointer());
}

void tb_text_left_aligned::draw_content() const
{
    Rect area = text_area();
    // Keeps the text from running under the button.
    if (btn_find) area.width -= button_side;
    TextStyle style = text_style();
    style.max_width = std::min(style.max_width, area.width);
    if (allow_multiline) style.valign = VAlign::top;
    area.y += allow_multiline ? 8 : y_off;
    area.height -= allow_multiline ? 16 : 0;

    // The caret follows the text while it fills one line. With a line height of 30 the bound is
    // 45, so two lines, 60 high, get no caret.
    const Rect drawn = draw_paragraph(area, shown_text(), style);
    if (text.empty())
        draw_caret({area.x, allow_multiline ? area.y + line_height(style) / 2 : y_off});
    else if (drawn.height < 1.5 * line_height(style))
        draw_caret({caret_after(drawn, shown_text(), style), drawn.centre().y});
}

} // namespace wb
