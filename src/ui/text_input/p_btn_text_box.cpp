/*
 * Takes a one-line text box from tap to closed keyboard. A release sets an alarm, the alarm runs
 * on_activated, and that claims the keyboard and raises collect_text. While the flag is up, each
 * step moves changes of the keyboard buffer through filtered into text and writes the result back,
 * so the two agree. The keyboard, its buffer and active_textbox are shared by all boxes, so the
 * old owner is stopped before a new one listens. Derived boxes change single stages by overriding
 * the virtual methods.
 */
#include "ui/text_input/p_btn_text_box.hpp"

#include "art/kit.hpp"
#include "art/widgets.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "runtime/graphics/typesetter.hpp"
#include "runtime/input.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/values.hpp"
#include "runtime/view.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/fwd.hpp"
#include "ui/language/fwd.hpp"
#include "ui/text_input/obj_kb_disp.hpp"
#include "ui/text_input/ui_country_drop_list.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr std::string_view never_taken = "<>/\\#";
constexpr int blink_delay = 30;
constexpr int alt_disp_len = 16;
constexpr double text_margin = 20;
constexpr double icon_share = 0.55;
constexpr double caret_gap = 4;

constexpr double notice_gap = 6;
constexpr double notice_size = 22;
constexpr double notice_room = 60;

void stop_every_box()
{
    for (p_btn_text_box* box : all<p_btn_text_box>()) box->collect_text = false;
}

} // namespace

void p_btn_text_box::on_create()
{
    placeholder = localizedString("taptotype");
    spr_inset = spr::inset;
    glow_sprite = spr::text_box_glow;
    // The new box goes last: with others at 1 and 2 it becomes 3, and a lone box becomes 1.
    for (const p_btn_text_box* other : all<p_btn_text_box>())
        if (other != this) tab_order = std::max(tab_order, other->tab_order);
    ++tab_order;
    // Until this alarm raises can_click, refuses_tap turns every tap away.
    alarm[unlock] = frames_in(0.2s);
}

void p_btn_text_box::destroy_older_twins()
{
    // Goes by the object's own type, so a dial-code box and a country-name box, which both call
    // this through their common parent, leave each other alone.
    for (Object* twin : Target(type()).instances())
        if (twin != this) twin->destroy();
}

void p_btn_text_box::on_destroy()
{
    // A box that is not being typed into leaves the keyboard alone, as another box may be using
    // it.
    if (collect_text) keyboard().hide();
    if (collect_text || has_alt_disp) close_typed_text_overlay();
}

void p_btn_text_box::on_language_changed()
{
    placeholder = localizedString("taptotype");
}

void p_btn_text_box::on_user_event(int event)
{
    if (event == clear) {
        text.clear();
        // The buffer has to be emptied too, or the next key would bring the old text back with it.
        if (collect_text) keyboard().set_buffer("");
    }
    if (const Object* parent = _parent.first(); parent && event == start_following)
        parent_offset = position() - parent->position();
}

void p_btn_text_box::follow(Ref<> parent)
{
    _parent = parent;
    follow_parent = true;
    // The qualified name bypasses virtual dispatch, so the offset is noted here without running a
    // derived type's override.
    p_btn_text_box::on_user_event(start_following);
}

void p_btn_text_box::on_alarm(int number)
{
    if (number == open_keyboard) on_activated();
    if (number == unlock) can_click = true;
}

// Asked on press and again on release, so a dialog that appears in between cancels the tap. Off
// the PC, a visible keyboard blocks the tap as well.
bool p_btn_text_box::refuses_tap() const
{
    return !can_click || !visible || is_behind_dialog(*this) || country_list_has_pointer() ||
           exists<p_sole_window, gui_select_language, p_gui_user_confirm>() || dealt_cards() ||
           scp_ignore_click_if_object_exists(ignore_click_arr) || (no_modal && exists<p_modal_gui>()) ||
           (!global().isPC && keyboard().is_visible());
}

void p_btn_text_box::on_press()
{
    i_was_pressed = !refuses_tap();
}

void p_btn_text_box::on_leave()
{
    i_was_pressed = false;
}

void p_btn_text_box::on_release()
{
    if (!std::exchange(i_was_pressed, false) || refuses_tap() || collect_text) return;
    fxPlay(snd::click);
    // A stopped box no longer runs collect, so the one that loses the keyboard here gets no
    // on_keyboard_closed.
    stop_every_box();
    keyboard().hide();
    close_typed_text_overlay();
    alarm[open_keyboard] = 1;
}

void p_btn_text_box::on_activated()
{
    take_keyboard();
    collect_text = true;
    open_overlay();
}

void p_btn_text_box::take_keyboard()
{
    global().active_textbox = this;
    blink_step = 0;
    // The buffer starts from the box's own text, so typing continues it instead of replacing it.
    keyboard().set_buffer(text);
    show_keyboard();
}

void p_btn_text_box::show_keyboard() const
{
    keyboard().show(keyboard_kind, rk_new_line, capitalize && !is_password);
}

void p_btn_text_box::open_overlay()
{
    // The flag records whether an overlay really came. If two exist already the result is empty,
    // the flag stays false, and a later call tries again.
    if (uses_overlay && !has_alt_disp) has_alt_disp = static_cast<bool>(open_typed_text_overlay());
}

void p_btn_text_box::on_step()
{
    if (collect_text && !exists<p_sole_window>()) collect();
}

void p_btn_text_box::collect()
{
    // Runs from 0 to 60 and wraps. draw_caret shows the caret for steps 0 to 29 and hides it for
    // 30 to 60.
    blink_step = (blink_step + 1) % (2 * blink_delay + 1);
    // Typed text is taken before Tab and return are looked at, so letters from the same frame stay
    // in this box.
    if (keyboard().take_changed()) take_typed_text();
    if (key_released(Key::tab)) return move_to_next_box();
    if (keyboard().take_return() && !rk_new_line) {
        // There is no return here: once the keyboard reports itself hidden, in this step or a
        // later one, the closing part below runs.
        keyboard().hide();
        on_return();
    }
    if (keyboard().is_visible()) return;
    // Lowering the flag first makes this part run once for each time the box is typed into.
    collect_text = false;
    global().active_textbox = {};
    close_typed_text_overlay();
    on_keyboard_closed();
}

void p_btn_text_box::take_typed_text()
{
    // A text that a screen filled in may be over the limit, and must still be able to shrink.
    if (const int length = letter_count(keyboard().buffer()); length <= limit || length < letter_count(text)) {
        std::string typed = keyboard().buffer();
        if (!can_space && contains_text(typed, " ")) say_refused(refused_space, space_notice);
        // It would be drawn as an empty box, and a name refused only when saved.
        if (!is_password && !can_draw(typed)) {
            typed = drawable_part(typed);
            say_refused(refused_letter, letter_notice);
        }
        text = filtered(std::move(typed));
        on_text_changed();
    }
    // Also runs for a text that was turned down: with a limit of 4 and the text 1234, typing a 5
    // fails the test above and the buffer goes back to 1234.
    keyboard().set_buffer(text);
    if (char_count(text) > alt_disp_len) open_overlay();
}

void p_btn_text_box::say_refused(bool& flag, DelayedCall& notice)
{
    // Cancelling the earlier call restarts the time: a second refusal one second after the first
    // keeps the flag up until second 4, not 3.
    flag = true;
    notice.cancel();
    notice = after(refusal_notice_time, [&flag] { flag = false; });
}

std::string p_btn_text_box::filtered(std::string typed) const
{
    // Works byte by byte. The refused characters are ASCII, and no byte of a longer UTF-8
    // character is, so such a letter is not cut in half; number_only removes all of its bytes.
    std::erase_if(typed, [this](char c) {
        const auto is_in = [c](std::string_view set) { return set.find(c) != std::string_view::npos; };
        return is_in(never_taken) || (c == ' ' && !can_space) || (strict_mode && is_in(strict_set)) ||
               (number_only && (c < '0' || c > '9'));
    });
    return typed;
}

void p_btn_text_box::move_to_next_box()
{
    p_btn_text_box* next = nullptr;
    // Picks the nearest higher tab_order among the visible boxes: from 2, with boxes at 1, 5 and
    // 7, it picks 5. There is no wrap: the last box loses its overlay but goes on being typed
    // into.
    for (p_btn_text_box* box : all<p_btn_text_box>())
        if (box->visible && box->tab_order > tab_order && (!next || box->tab_order < next->tab_order)) next = box;
    if (!next) return void(close_typed_text_overlay());
    stop_every_box();
    next->take_keyboard();
    // An open overlay is handed on with its flag rather than reopened; it reads the shared buffer,
    // which take_keyboard has just filled with the next box's text.
    next->has_alt_disp = std::exchange(has_alt_disp, false);
    if (!next->uses_overlay) close_typed_text_overlay();
    // Not before the next frame, or it would see the same Tab.
    next->after(Frames{1}, [next] { next->collect_text = true; });
}

void p_btn_text_box::on_keyboard_closed()
{
    if (trigger_on_close) perform_event(_parent, _parent_event);
}

Rect p_btn_text_box::bounds() const
{
    return Rect::centred(x, y, inset_w * image_xscale, inset_h * image_yscale);
}

void p_btn_text_box::on_draw_interface()
{
    if (const Object* parent = _parent.first(); parent && follow_parent) move_to(parent->position() + parent_offset);
    const Placed local(placement());
    const Rect panel = Rect::centred(0, 0, inset_w, inset_h);
    draw_nine_slice(spr_inset, panel);
    if (collect_text) draw_nine_slice(glow_sprite, panel);
    const double side = inset_h * icon_share;
    if (ph_icon) draw_sprite_fitted(ph_icon, {panel.x + text_margin, -side / 2, side, side});
    draw_content();
    draw_refusal();
}

void p_btn_text_box::draw_refusal() const
{
    // Said while she types, where her eyes are: in the overlay when it is open, or else here.
    if (!refused_letter || !says_refusal || !collect_text || has_alt_disp) return;
    // Above a box at the foot of the screen, such as the chat's.
    const bool above = bounds().bottom() + notice_room > screen_height;
    draw_letter_refusal({0, above ? -inset_h / 2 - notice_gap : inset_h / 2 + notice_gap}, notice_size, above);
}

void p_btn_text_box::draw_content() const
{
    const Rect area = text_area();
    const double anchor = halign == HAlign::left ? area.x : area.centre().x;
    const std::string shown = shown_text();
    const TextStyle style = text_style();
    const Rect drawn = draw_text(anchor, y_off, shown, style);
    // With no text the caret stands at the anchor, as there is nothing for it to follow.
    draw_caret({text.empty() ? anchor : caret_after(drawn, shown, style), y_off});
}

std::string p_btn_text_box::shown_text() const
{
    if (text.empty()) return collect_text ? "" : placeholder;
    return is_password ? stars_for(text) : text;
}

Rect p_btn_text_box::text_area() const
{
    // A box 510 wide keeps the margin of 20 and has 470 for text without an icon; one 170 wide
    // uses 17 and has 136.
    const double margin = std::min(text_margin, inset_w / 10);
    const double icon_room = ph_icon ? inset_h * icon_share + 8 : 0;
    return {-inset_w / 2 + margin + icon_room, -inset_h / 2 + 6, inset_w - 2 * margin - icon_room, inset_h - 12};
}

TextStyle p_btn_text_box::text_style() const
{
    const double room = text_area().width;
    return {.size = text_size,
            .colour = text.empty() ? pf_c : f_c,
            .halign = halign,
            .max_width = override_max_text_width > 0 ? std::min(override_max_text_width, room) : room,
            .literal = true};
}

double p_btn_text_box::caret_after(Rect drawn, const std::string& shown, const TextStyle& style) const
{
    // Typing adds to the end of the text as it was written, which in Hebrew or Arabic is its left.
    const Caret caret = caret_in_line(drawn, shown, static_cast<std::size_t>(char_count(shown)), style);
    return caret.leftwards ? caret.x - caret_gap : caret.x + caret_gap;
}

void p_btn_text_box::draw_caret(Vec2 centre) const
{
    if (collect_text && blink_step < blink_delay)
        draw_rectangle(Rect::centred(centre.x, centre.y, 3, text_size * 1.1), colour::blue);
}

std::string drawable_part(std::string_view text)
{
    std::u32string kept;
    // Each code point is judged by itself, so a text keeps the letters that can be drawn and loses
    // the others.
    for (const char32_t character : to_utf32(text))
        if (can_draw(to_utf8({&character, 1}))) kept += character;
    return to_utf8(kept);
}

void draw_letter_refusal(Vec2 edge, double size, bool above)
{
    const std::string notice = localizedString("name_letter_not_drawn");
    const TextStyle style{.size = size, .colour = colour::red, .max_width = screen_width * 0.8};
    const Vec2 extent = measure_text(notice, style);
    const double height = extent.y + size;
    // Half the height is added or taken away so that the near side stays on `edge`, however many
    // lines the notice needs.
    const Rect panel = Rect::centred(edge.x, edge.y + (above ? -height : height) / 2, extent.x + 2 * size, height);
    draw_nine_slice(spr::inset, panel);
    draw_text(panel.centre().x, panel.centre().y, notice, style);
}

} // namespace wb
