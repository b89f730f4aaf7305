/*
 * Gives the conveyor game its microphone and hint buttons. Both set their colours anew in every
 * step, after the parent class has run, from whether they can be used. The microphone follows the
 * speech recognition, while a hint works once and stays spent until `freshen` is sent.
 */
#include "minigames/sentences/conveyor/conveyor_buttons.hpp"

#include "art/kit.hpp"
#include "minigames/sentences/conveyor/gui_mg_8.hpp"
#include "minigames/speaking/board_parts.hpp"
#include "speech/_STT.hpp"
#include "speech/listening.hpp"

namespace wb {

namespace {

constexpr double glow_radius = 52;

} // namespace

void btn_mg_8_inherited_mic::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::green);
    icon = spr::glyph_microphone;
    icon_scale = 0.7;
    p_lock_delay = 1s;
    do_pulse = false;
    the_x = x - 38;
    the_y = y - 26;
}

void btn_mg_8_inherited_mic::on_user_event(int event)
{
    if (event == reset) return perform_event<_STT>(_STT::reset_feedback);
    Super::on_user_event(event);
}

void btn_mg_8_inherited_mic::on_step()
{
    Super::on_step();
    // Collecting is tested first, so the microphone is red while it listens even if it is
    // disabled.
    image_index = stt_is_collecting() ? tone::red : disable || !can_click ? tone::grey : tone::green;
    col = image_blend = colour::white;
}

void btn_mg_8_inherited_mic::on_release()
{
    // A disabled button treats the release as the pointer leaving, and the parent's release is
    // skipped.
    if (disable) return on_leave();
    Super::on_release();
}

void btn_mg_8_inherited_mic::draw_content() const
{
    if (!disable && can_click && !stt_is_collecting())
        draw_circle({0, -4}, glow_radius + 8, colour::yellow, 0.5 * throb(0.3));
    Super::draw_content();
}

void obj_mg_8_hint::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::purple);
    icon = spr::icon_hint;
    hide_key = do_pulse = false;
    p_xscale_start = p_yscale_start = 0.75;
    p_xscale_dest = p_yscale_dest = 0.6;
}

void obj_mg_8_hint::on_user_event(int event)
{
    if (event == freshen) {
        // Only the marks are cleared; `can_click`, which `on_dispatch` lowered, is left as it is.
        used = glow = false;
        return;
    }
    Super::on_user_event(event);
}

void obj_mg_8_hint::on_step()
{
    Super::on_step();
    const bool spent = used || !can_click;
    image_index = spent ? tone::grey : tone::purple;
    col = spent ? colour::silver : colour::white;
}

void obj_mg_8_hint::on_dispatch()
{
    // A tap under a dialog must not use up the hint.
    if (dialog_is_open() || used) return;
    Super::on_dispatch();
    can_click = false;
    used = true;
}

/// A dialog that closes wakes only the bulbs that the round still offers.
void obj_mg_8_hint::on_confirm_dialog(bool open)
{
    const auto window = game.as<gui_mg_8>();
    // `game` may be gone or be another kind of window, and then the hint stays off.
    can_click = !open && !used && window && window->hints_clickable;
}

void obj_mg_8_hint::draw_content() const
{
    // Drawn before the parent's content, so that the glow lies behind the bulb.
    if (glow && !used && can_click) draw_circle({0, -4}, glow_radius, colour::yellow, 0.6 * throb(0.3));
    Super::draw_content();
}

} // namespace wb
