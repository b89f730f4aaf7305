/*
 * Draws the dimmed overlay that repeats the keyboard's buffer near the top of the screen, and runs
 * the phone button that hides the keyboard or brings it back. The overlay is handed no text: it
 * reads the shared buffer and the active box at every draw. Closing goes through its close event,
 * which starts a fade and plans the destroy, so a closing overlay still exists and draws for a
 * moment.
 */
#include "ui/text_input/obj_kb_disp.hpp"

#include "art/kit.hpp"
#include "art/widgets.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/values.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/text_input/p_btn_text_box.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr Rect bar = Rect::centred(screen_centre.x, 180, 960, 96);
constexpr Rect pill = Rect::centred(screen_centre.x, 112, 392, 68); ///< The least: a longer question widens it.
constexpr Seconds fade_time = 0.2s;
constexpr double caret_gap = 5;
constexpr int layer_above_overlay = -16000;

} // namespace

void obj_kb_disp::on_create()
{
    // The count includes this new one, so a second overlay may fade in while the first is still
    // fading out.
    if (count<obj_kb_disp>() > 2) return destroy();
    s_text = localizedString("enter_text");
    tween(image_alpha).from(0).to(1).over(fade_time);
}

void obj_kb_disp::on_user_event(int event)
{
    // The exchange lets the first close through and stops a repeated one, which would start the
    // fade again and plan a second destroy.
    if (event != close || std::exchange(is_closing, true)) return;
    tween(image_alpha).to(0).over(fade_time);
    destroy_after(0.25s);
}

void obj_kb_disp::on_draw_interface()
{
    const auto box = global().active_textbox.as<p_btn_text_box>();
    // Raised but not lowered here, so the stars stay during the fade, when the active box may
    // already be cleared.
    if (box && box->is_password) is_pass = true;
    // Once closing, the last text is kept, so a buffer refilled for another box does not show in
    // the fading overlay.
    if (!is_closing) txt = keyboard().buffer();

    scp_fade_back(backdrop_alpha * image_alpha);
    const Placed faded({.alpha = image_alpha});
    draw_nine_slice(spr::inset, bar);
    draw_nine_slice(spr::text_box_glow, bar);
    const double pill_width = std::max(pill.width, title_ribbon_area(bar, s_text).width);
    draw_title_ribbon(Rect::centred(pill.centre().x, pill.centre().y, pill_width, pill.height), s_text, tone::blue);
    const Vec2 centre = bar.centre() + Vec2{0, 4};
    const std::string shown = is_pass ? stars_for(txt) : txt;
    const TextStyle style{.size = 40, .max_width = screen_width * 0.7, .literal = true};
    const Rect drawn = draw_text(centre.x, centre.y, shown, style);
    // The box below is dimmed, so its notice is said here.
    if (box && box->refused_letter && box->says_refusal) draw_letter_refusal({centre.x, bar.bottom() + 12}, 28);
    // Whole-number division: at 60 frames a second, frames 0 to 59 draw the caret and 60 to 119
    // skip it.
    if (frame_count() / frame_rate % 2 != 0) return;
    // Typing adds to the end as it was written, which in Hebrew or Arabic is at the left.
    const Caret caret = caret_in_line(drawn, shown, static_cast<std::size_t>(char_count(shown)), style);
    const double caret_x = shown.empty() ? centre.x : caret.x + (caret.leftwards ? -caret_gap : caret_gap);
    draw_rectangle(Rect::centred(caret_x, centre.y, 3, 44), colour::blue);
}

Ref<obj_kb_disp> open_typed_text_overlay()
{
    return create<obj_kb_disp>(0, 0, layer_keyboard);
}

bool close_typed_text_overlay()
{
    bool was_open = false;
    // With |= the exchange runs for every box, where || would stop clearing flags after the first
    // hit.
    for (p_btn_text_box* box : all<p_btn_text_box>()) was_open |= std::exchange(box->has_alt_disp, false);
    perform_event<obj_kb_disp>(obj_kb_disp::close);
    return was_open;
}

std::string stars_for(std::string_view password)
{
    return std::string(static_cast<std::size_t>(char_count(password)), '*');
}

void btn_kb_override::on_create()
{
    Super::on_create();
    if (global().isPC || count<btn_kb_override>() > 1) return destroy();
    set_face(spr::button_round);
    icon = spr::glyph_down;
    hide_key = false;
}

void btn_kb_override::on_step()
{
    Super::on_step();
    if (!keyboard().is_visible()) user_event(dismiss);
    if (exists<obj_kb_disp>() && depth != layer_gui_elements) depth = layer_above_overlay;
}

void btn_kb_override::on_dispatch()
{
    Super::on_dispatch();
    const auto box = global().active_textbox.as<p_btn_text_box>();
    // An active box is asked first because it passes its own key kind and capital rule.
    if (keyboard().is_visible())
        keyboard().hide();
    else if (box)
        box->show_keyboard();
    else
        keyboard().show();
}

} // namespace wb
