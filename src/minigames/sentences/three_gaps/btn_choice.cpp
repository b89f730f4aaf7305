/*
 * Passes a tapped word chip on to the game: a disabled chip hands over nothing, and a pick made
 * for the opponent is not read aloud.
 */
#include "minigames/sentences/three_gaps/btn_choice.hpp"

#include "art/kit.hpp"
#include "minigames/sentences/three_gaps/gui_mg_10.hpp"

namespace wb {

namespace {

constexpr Vec2 chip_size{240, 56}; // Two rows 68 apart, with room between them.
constexpr double label_size = 34;

} // namespace

void btn_choice::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::yellow, chip_size);
    m_draw_font = Font::reading;
    text_size = label_size;
    text_yoff = -2;
    force_eng_tts = true;
    do_pulse = false;
    p_lock_delay = 0.4s;
    p_xscale_start = p_yscale_start = 1.1;
    p_xscale_dest = p_yscale_dest = 1;
}

void btn_choice::unlock_after(Seconds delay)
{
    // A delay that comes to no whole frame still sets an alarm of one.
    alarm[unlock] = std::max(1, frames_in(delay));
}

void btn_choice::lock_now()
{
    can_click = false;
    alarm[unlock] = -1;
}

void btn_choice::on_step()
{
    Super::on_step();
    if (!game) return destroy();
    image_index = disable ? tone::grey : tone::yellow;
}

void btn_choice::on_release()
{
    if (disable) return;
    Super::on_release();
}

void btn_choice::on_dispatch()
{
    // Picker goes back to the player even when the press is refused below, so marking a press as
    // the opponent's covers one dispatch only.
    const Picker pressed_for = std::exchange(picker, Picker::player);
    if (!may_dispatch() || !game || disable) return;
    if (pressed_for == Picker::player) speak_label();
    picked = true;
    game->take_pick(self().as<btn_choice>());
}

} // namespace wb
