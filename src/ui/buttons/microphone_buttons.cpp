#include "ui/buttons/microphone_buttons.hpp"

#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

// Round the big microphone's centre.
constexpr Vec2 face_at{0, -26};
constexpr Rect label_panel = Rect::centred(0, 56, 261, 60);
// The words keep clear of the panel's round ends, each half as wide as the panel is tall.
constexpr Rect label_area = Rect::centred(0, 51, 196, 46);
constexpr double label_size = 24;
constexpr Rect tap_area{-130, -84, 260, 170};

} // namespace

void p_stt_btn::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::yellow);
    icon = spr::glyph_microphone;
    p_lock_delay = 2s;
    p_xscale_dest = p_yscale_dest = p_alpha_dest = 0.75;
    the_x = x;
    the_y = y;
}

void p_stt_btn::on_step()
{
    Super::on_step();
    col = blend_col;
}

bool p_stt_btn::is_ready() const
{
    return visible && can_click && !is_imploding && alarm[dispatch] <= 0 && !is_behind_dialog(*this);
}

void p_stt_btn::on_press()
{
    if (is_ready()) Super::on_press();
}

void p_stt_btn::on_release()
{
    Super::on_leave();
    if (!is_ready()) return;
    press_pressed_time = uptime() - press_start_time;
    was_pressed = false;
    can_click = false;
    alarm[unlock] = frames_in(p_lock_delay);
    alarm[dispatch] = 1;
    bounce();
}

void btn_complex_mic::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::yellow, {116, 116});
    text = localizedString("tts");
    draw_texts = false; // The label has a panel of its own, so the face stays round.
    // The easy verdict's sound wave takes the place of the words in the panel.
    the_x = x + label_area.centre().x;
    the_y = y + label_area.centre().y;
}

void btn_complex_mic::on_destroy()
{
    resume_all_sounds();
}

Rect btn_complex_mic::label_box() const
{
    return {x + label_panel.x, y + label_panel.y, label_panel.width, label_panel.height};
}

Rect btn_complex_mic::bounds() const
{
    return {x + tap_area.x, y + tap_area.y, tap_area.width, tap_area.height};
}

void btn_complex_mic::on_dispatch()
{
    tell_parent();
    perform_event(_target, _target_event);
}

void btn_complex_mic::draw_content() const
{
    draw_nine_slice(spr::pill, label_panel);
    draw_label(label_area, text, {.size = label_size});
    const Placed face({.x = face_at.x, .y = face_at.y});
    Super::draw_content();
}

} // namespace wb
