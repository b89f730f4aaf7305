/*
 * Puts up the buttons that come with a guide's line and decides what a tap on them does.
 * make_chatter_button turns the value from a dialog line into an object, and each class sets its
 * label and looks on top of what the shared parent gives. The plain buttons keep the parent's
 * dispatch. The topic game's own replace it: they ask may_dispatch themselves, set the first
 * gui_mg_3 going through move_topic_game_on, and dismiss themselves.
 */
#include "screens/tutorial/guides/chatter_buttons.hpp"

#include "art/kit.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/guides.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3.hpp"
#include "screens/tutorial/guides/guides.hpp"
#include "screens/tutorial/guides/p_girl.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {
const plays<btn_chatter_next> plays_next_button{chatter_next_button};
} // namespace

namespace {

constexpr Vec2 play_button_place{640, 400};
constexpr Seconds statements_after = 1.5s;
constexpr Seconds part_two_after = 0.5s;
constexpr double help_label_below = 80;

/// Sends the topic game on from the given step.
void move_topic_game_on(std::optional<gui_mg_3::State> from_state, Seconds after)
{
    const auto game = first<gui_mg_3>();
    if (!game) return;
    // The state changes at once and the advance event follows after the wait, so the event finds
    // the new step in place. With no state given, the game goes on from where it is.
    if (from_state) game->gameplay_state = *from_state;
    game->event_after(after, gui_mg_3::advance);
}

} // namespace

void p_managed_chatter_btn::on_create()
{
    // Subclasses call this first and set their own width, icon or face afterwards, so that their
    // values win over those set here.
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

void btn_chatter_force_next::on_create()
{
    Super::on_create();
    text = localizedString("next");
}

void btn_chatter_force_next::on_dispatch()
{
    if (!may_dispatch()) return;
    for (p_girl* guide : all<p_girl>()) {
        // A guide that is not playing ignores stop and would keep its callback, so the callback is
        // dropped here for each of them.
        guide->callback = {};
        guide->user_event(p_girl::stop);
    }
    move_topic_game_on({}, statements_after);
    user_event(dismiss);
}

void btn_chatter_force_play::on_create()
{
    Super::on_create();
    text = localizedString("play");
    width = 220;
    icon = spr::glyph_play;
}

void btn_chatter_force_play::on_dispatch()
{
    if (!may_dispatch()) return;
    move_topic_game_on(gui_mg_3::part_two_help, part_two_after);
    user_event(dismiss);
    // A tap on play or on the tip answers for both, so the other one goes too and cannot set a
    // second state.
    perform_event<btn_chatter_help>(dismiss);
}

void btn_chatter_help::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::blue);
    use_nineslice = false;
    icon = spr::glyph_info;
}

void btn_chatter_help::on_dispatch()
{
    if (!may_dispatch()) return;
    move_topic_game_on(gui_mg_3::part_two_intro, part_two_after);
    user_event(dismiss);
    perform_event<btn_chatter_force_play>(dismiss);
}

void btn_chatter_help::draw_content() const
{
    Super::draw_content();
    const std::string label = localizedString("mg3_10");
    if (label.empty()) return;
    // Keeps the wrapping width at 1 or more even when the face has no size; a face 100 wide gives
    // the label 160.
    const double room = std::max(1.0, face_size().x * 1.6);
    draw_text(0, help_label_below, label,
              {.size = 28, .colour = colour::white, .max_width = room, .shadow = 3, .back = colour::ink});
}

void scp_chat_command_advance(p_girl& guide)
{
    guide.call_back_soon();
}

void scp_chat_command_spawn_play(p_girl& /*guide*/)
{
    // The place is fixed, so it does not matter which guide's line runs the command.
    create<btn_chatter_force_play>(play_button_place, layer_girls);
}

void make_chatter_button(ChatterButton button, Vec2 place, int layer)
{
    switch (button) {
    case ChatterButton::none: return;
    case ChatterButton::next: return void(create<btn_chatter_next>(place, layer));
    case ChatterButton::play: return void(create<btn_chatter_play>(place, layer));
    case ChatterButton::ready: return void(create<btn_chatter_ready>(place, layer));
    case ChatterButton::force_next: return void(create<btn_chatter_force_next>(place, layer));
    case ChatterButton::force_play: return void(create<btn_chatter_force_play>(place, layer));
    case ChatterButton::help: return void(create<btn_chatter_help>(place, layer));
    }
}

} // namespace wb
