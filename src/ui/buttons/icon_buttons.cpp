/*
 * Gives the round buttons their faces, glyphs and entrance, set in `on_create` after the inherited
 * defaults so that these values win.
 */
#include "ui/buttons/icon_buttons.hpp"

#include "art/kit.hpp"
#include "ui/fwd.hpp"

namespace wb {

void btn_icon_center::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::blue);
}

void btn_icon_center::on_user_event(int event)
{
    Super::on_user_event(event == record_offset ? start_following : event);
}

void btn_icon_only::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::blue);
}

void btn_icon_only::on_spawn()
{
    // Cleared before the inherited spawn step, which then already finds the label switched off.
    // Without an icon the label stays, or the face would be blank.
    if (icon) draw_texts = false;
    Super::on_spawn();
}

void btn_simple_yes::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::green);
    icon = spr::glyph_check;
    cr_mode = Entrance::stamp;
    tween_mode = Idle::hop;
    p_time = 0.55s;
}

void btn_mg_play::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::green);
    icon = spr::glyph_play;
}

void btn_mg_play::on_release()
{
    // An open confirmation swallows the release, so the game cannot start behind it.
    if (!exists<p_gui_user_confirm>()) Super::on_release();
}

void btn_simple_mic::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::yellow);
    icon = spr::glyph_microphone;
}

} // namespace wb
