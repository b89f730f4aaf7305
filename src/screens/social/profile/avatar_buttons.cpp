/*
 * Draws a round avatar to tap and hands the choice to the target. The target holds the selected
 * id, so the tiles that share it agree on which one is marked, and a tap on one moves the mark
 * without the tiles knowing of each other.
 */
#include "screens/social/profile/avatar_buttons.hpp"

#include "art/kit.hpp"
#include "player/avatars.hpp"
#include "ui/drawing/panels.hpp"

namespace wb {

void btn_avatar::on_create()
{
    Super::on_create();
    set_face(spr::card, tone::white, {84, 84});
    do_pulse = false;
    ui_time = 0.35s;
    p_xscale_dest = p_yscale_dest = 0.85;
}

AvatarChoice* btn_avatar::choice() const
{
    // Null when the target is no AvatarChoice; a tap then does nothing and no mark is drawn.
    return dynamic_cast<AvatarChoice*>(_target.first());
}

void btn_avatar::on_dispatch()
{
    if (!may_dispatch() || !choice()) return;
    // The id is written before the target is told, because its event reads selected_id.
    choice()->selected_id = iLocalIconIndex;
    tell_target();
}

void btn_avatar::draw_content() const
{
    if (choice() && choice()->selected_id == iLocalIconIndex) {
        draw_sunray({}, height / 280);
        draw_circle({}, height / 2 + 4, colour::green);
    }
    draw_avatar(iLocalIconIndex, {}, height - 8);
}

void btn_avatar_select::on_create()
{
    Super::on_create();
    set_face(spr::card, tone::white, {116, 116});
}

} // namespace wb
