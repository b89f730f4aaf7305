/*
 * The two buttons of the spelling game: a speaker that destroys itself once its event is sent, and
 * a hint bulb governed by `used` and `glow`, which the game also sets from outside.
 */
#include "minigames/speaking/spelling/spelling_buttons.hpp"

#include "art/kit.hpp"
#include "minigames/speaking/board_parts.hpp"

namespace wb {

void btn_mg6_play_audio::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::green);
    icon = spr::glyph_speaker;
}

void btn_mg6_play_audio::on_release()
{
    was_pressed = true; // Also when the touch began beside it.
    Super::on_release();
}

void btn_mg6_play_audio::on_dispatch()
{
    Super::on_dispatch();
    destroy();
}

void btn_mg6_hint::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::purple);
    icon = spr::icon_hint;
    hide_key = do_pulse = false;
}

void btn_mg6_hint::on_step()
{
    Super::on_step();
    image_index = used ? tone::grey : tone::purple;
    col = used ? colour::silver : colour::white;
}

void btn_mg6_hint::on_release()
{
    if (glow && !used) Super::on_release();
}

void btn_mg6_hint::on_dispatch()
{
    // `glow` is tested again here, so a bulb whose word became complete after the release is not
    // spent.
    if (!glow) return;
    used = true;
    Super::on_dispatch();
}

void btn_mg6_hint::draw_content() const
{
    if (glow && !used) draw_circle({0, -2}, 53, colour::yellow, 0.6 * throb(0.6));
    Super::draw_content();
}

} // namespace wb
