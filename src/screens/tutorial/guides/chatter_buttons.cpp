#include "screens/tutorial/guides/chatter_buttons.hpp"

#include "art/kit.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/tutorial/guides/p_girl.hpp"

namespace wb {

class btn_chatter_force_play;

namespace {

constexpr Vec2 play_button_place{640, 400};

} // namespace

void p_managed_chatter_btn::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::green, {160, 80});
}

void p_managed_chatter_btn::on_dispatch()
{
    Super::on_dispatch();
    if (self_destruct) user_event(dismiss);
}

void btn_chatter_next::on_create()
{
    Super::on_create();
    text = localizedString("next");
}

void btn_chatter_play::on_create()
{
    Super::on_create();
    text = localizedString("play");
    width = 220;
    icon = spr::glyph_play;
}

void btn_chatter_ready::on_create()
{
    Super::on_create();
    text = localizedString("ready");
    width = 240;
    text_size = 36;
}

void scp_chat_command_advance(p_girl& guide)
{
    guide.call_back_soon();
}

void scp_chat_command_spawn_play(p_girl& /*guide*/)
{
    create<btn_chatter_force_play>(play_button_place, layer_girls);
}

} // namespace wb
