/*
 * Runs the emotes of a duel, from the press or the opponent's message to the picture that pops up
 * over a panel. Both ways meet in the button's `show_effect` event, and `is_opponents_emoji`, set
 * just before it, picks the panel. The column creates its buttons one frame after itself, keeps
 * references to them and destroys them with itself.
 */
#include "multiplayer/pieces/duel_emotes.hpp"

#include "art/duel_pieces.hpp"
#include "art/kit.hpp"
#include "multiplayer/duel_responders.hpp"
#include "multiplayer/emotes.hpp"
#include "multiplayer/enemy_player.hpp"
#include "player/_player.hpp"
#include "rewards/fwd.hpp"
#include "runtime/draw.hpp"
#include "runtime/ease.hpp"
#include "runtime/view.hpp"
#include "ui/drawing/panels.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

constexpr double tray_margin = 8;
constexpr int effect_layers_above = 50;
constexpr int place_buttons = 0;

} // namespace

void show_opponent_emote(int index)
{
    // The emote is shown through the button with the same frame, so an index that no button
    // carries shows nothing, and neither does one that comes before the buttons are made.
    for (obj_emoji* button : all<obj_emoji>()) {
        if (static_cast<int>(button->image_index) != index) continue;
        button->is_opponents_emoji = true;
        button->user_event(obj_emoji::show_effect);
    }
}

void obj_emoji_container::on_create()
{
    // The creator sets the position after this, so the buttons are laid out in the next frame.
    alarm[place_buttons] = 1;
}

Rect obj_emoji_container::tray() const
{
    const double size = spr::duel_emote.width + 2 * tray_margin;
    // The column is not centred on `y`: its first button stands one spacing above. With four
    // emotes the centres are at y - 60, y, y + 60 and y + 120, and the tray adds half a button and
    // its margin at both ends.
    return {x - size / 2, y - spacing - size / 2, size, spacing * (emote_kinds - 1) + size};
}

bool obj_emoji_container::out_of_sight()
{
    return exists<gui_card_reward>();
}

void obj_emoji_container::on_draw_interface()
{
    if (!out_of_sight()) draw_nine_slice(spr::card, tray(), {.frame = tone::blue});
}

void obj_emoji_container::bring_to(int layer)
{
    // Buttons that are not made yet need no care here, as they take the container's `depth` when
    // the alarm creates them.
    depth = layer;
    for (const Ref<obj_emoji>& button : buttons)
        if (button) button->depth = layer;
}

void obj_emoji_container::on_alarm(int number)
{
    if (number != place_buttons) return;
    for (int i = 0; i < emote_kinds; ++i) {
        const Ref<obj_emoji> button = create<obj_emoji>(x, y - spacing + spacing * i, depth);
        button->image_index = i;
        buttons.push_back(button);
    }
}

void obj_emoji_container::on_destroy()
{
    for (const Ref<obj_emoji>& button : buttons)
        if (button) button->destroy();
}

void obj_emoji::on_create()
{
    sprite_index = spr::duel_emote;
    shape = Shape::ellipse;
}

void obj_emoji::on_release()
{
    if (obj_emoji_container::out_of_sight()) return;
    tween(image_xscale).from(0.8).to(1).over(0.5s).ease(Ease::out_back);
    tween(image_yscale).from(0.8).to(1).over(0.5s).ease(Ease::out_back);
    // The flag stays set after an emote of the opponent, so it has to be cleared before the event
    // below, or the learner's own emote would pop up over the opponent's panel.
    is_opponents_emoji = false;
    // Only the sending depends on a live opponent; against the bot the effect still shows.
    if (const Ref<enemy_player> enemy = first<enemy_player>(); enemy && enemy->is_live()) {
        const nlohmann::json emote{
            {"data_type", "emoji"}, {"sender_id", the<_player>().iUID}, {"emoji_index", static_cast<int>(image_index)}};
        async_send_session_data(enemy, enemy->opponent().session_id, emote.dump(),
                                async_get_responder_script(enemy->mg_index));
    }
    user_event(show_effect);
}

void obj_emoji::on_user_event(int event)
{
    if (event != show_effect) return;
    const Vec2 over =
        is_opponents_emoji ? Vec2{screen_width - opponent_panel_from_right, learner_panel.y} : learner_panel;
    // Counted from the button's own depth, so the effect stays above the column after `bring_to`
    // has moved it.
    create<obj_emoji_effect>(over.x, over.y, depth - effect_layers_above)->image_index = image_index;
}

void obj_emoji::on_draw_interface()
{
    if (obj_emoji_container::out_of_sight()) return;
    draw_sprite(sprite_index, x, y, look());
}

void obj_emoji_effect::on_create()
{
    sprite_index = spr::duel_emote_pop;
    tween(image_alpha).from(0.2).to(1).over(0.1s).ease(Ease::in_quad);
    tween(image_xscale).from(0.7).to(1.4).over(0.5s).ease(Ease::out_back);
    // The effect removes itself when this tween ends. The fade takes 0.1 s and the growth 0.5 s,
    // so a longer tween added beside them would be cut off here.
    tween(image_yscale).from(0.7).to(1.4).over(0.5s).ease(Ease::out_back).then([this] { destroy(); });
}

void obj_emoji_effect::on_draw_interface()
{
    draw_sprite(sprite_index, x, y, look());
}

} // namespace wb
