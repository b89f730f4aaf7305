/*
 * Announces an unlocked game in a popup and lets the learner play it or go to the selection.
 * `scp_spawn_gui_mg_unlocked()` creates it, sets the game and only then sends `prepare`, which
 * loads the pictures and opens the window. The pictures, the ribbon and the buttons follow in
 * timed stages. Both buttons send the same `action` event, and `do_action()` tells them apart by
 * `action_id`.
 */
#include "minigames/framework/selection/gui_mg_unlocked.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/layers.hpp"
#include "minigames/framework/progress/unlocks.hpp"
#include "minigames/fwd.hpp"
#include "player/_player.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/drawing/panels.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

// The window opens in the first 0.6 s, the pictures fade in until 1.2 s, and then the ribbon grows
// while the buttons appear.
constexpr Seconds stage_time = 0.6s;
constexpr Vec2 finish_at{521, 598};
constexpr Vec2 play_at{757, 598};

// Round the popup's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 640, 480);
constexpr Rect name_area = Rect::centred(70, -146, 340, 72);
constexpr Vec2 icon_at{-170, -140};
constexpr Vec2 shot_at{0, 48};

} // namespace

void gui_mg_unlocked::on_create()
{
    Super::on_create();
    open_time = stage_time;
    set_transition({.fade = true, .grow = true, .ease = Ease::out_back, .linger = 0.1s, .sound = false});
    // Clears the flag that makes the selection give way to this popup. Left set, the selection
    // opened by the finish button could hand over to the popup again.
    set_show_mg_unlocked(false);
}

// Going back counts as tapping the finish button, and does nothing until that button exists.
void gui_mg_unlocked::on_back()
{
    if (btn_finish) btn_finish->tap();
}

void gui_mg_unlocked::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case prepare: return load_game();
    case build_buttons: return add_buttons();
    case action: return do_action();
    }
}

// Needs `mg_index`, which is set after creation; that is why this is an event of its own and not
// part of `on_create()`.
void gui_mg_unlocked::load_game()
{
    game_name = find_minigame(mg_index).value_or(MinigameEntry{}).game_name;
    game_icon = minigame_icon(mg_index);
    game_shot = minigame_picture(mg_index);
    open_window();
    fxPlay(snd::fanfare);
    tween(pictures_alpha).to(1).delay(stage_time).over(stage_time);
    tween(ribbon_growth).to(1).delay(stage_time * 2).over(0.4s).ease(Ease::out_back);
    event_after(stage_time * 2, build_buttons);
}

void gui_mg_unlocked::add_buttons()
{
    if (closed) return;
    btn_finish =
        widgets.add(createButtonTargeted<btn_gui_yes_text>(finish_at.x, finish_at.y, elements_layer(), {this, action},
                                                           {.action = finish, .text = localizedString("mg7_finish")}));
    btn_play = widgets.add(
        createButtonTargeted<btn_gui_next>(play_at.x, play_at.y, elements_layer(), {this, action},
                                           {.action = play, .text = localizedString("play"), .icon = spr::glyph_play}));
}

void gui_mg_unlocked::do_action()
{
    // A second tap while the window is closing is ignored, so only one choice is reported and
    // carried out.
    if (closed) return;
    const bool plays = action_id == play;
    Analytics_SendEvent(fmt::format("MG{}Unlock{}", mg_index, plays ? "Play" : "Finish"));
    // Closing takes half as long as opening, 0.3 s, so the window is away before the next step at
    // 0.6 s.
    open_time = stage_time / 2;
    close_window();
    if (!plays) {
        // The event sent here is this class's `open_or_close`, which works because both classes
        // give it the value 0.
        create_instance_only_one<gui_mg_select>(screen_centre.x, screen_centre.y, layer_gui_elements)
            .as<Object>()
            ->event_after(stage_time, open_or_close);
        return;
    }
    // Run by the player, since this popup no longer exists when the delay is over.
    the<_player>().after(stage_time, [start = scp_get_mg_action_id(mg_index)] { scp_delayed_context(start); });
    set_new_minigame(mg_index, false);
}

void gui_mg_unlocked::on_closing()
{
    restore_context_row();
}

void gui_mg_unlocked::on_draw_interface()
{
    draw_backdrop();
    // From here on positions are relative to the popup's centre; the backdrop is drawn before
    // that.
    const Placed local(placement());
    draw_sunray({}, 2.2);
    // The stars drift outwards as the pictures fade in, from 290 by 210 to 335 by 245.
    for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}})
        draw_sprite(spr::rating_star, corner.x * (290 + 45 * pictures_alpha), corner.y * (210 + 35 * pictures_alpha),
                    {.frame = star_frame::earned, .angle = corner.x * corner.y * 15});
    draw_titled_panel(panel_area, localizedString("mg_unlocked"));
    {
        const Placed fading({.alpha = pictures_alpha});
        if (game_shot) draw_rounded_rectangle(Rect::centred(shot_at.x, shot_at.y, 436, 272), 12, colour::sand);
        draw_sprite(game_shot, shot_at.x, shot_at.y);
        draw_sprite(game_icon, icon_at.x, icon_at.y, {.scale = 0.85, .angle = 6});
    }
    // The origin is moved to the ribbon's middle so that it widens from there. The easing
    // overshoots 1, which suits the width, but the alpha is capped.
    const Placed widening({.x = name_area.centre().x, .xscale = ribbon_growth, .alpha = std::min(ribbon_growth, 1.0)});
    draw_title_ribbon(Rect::centred(0, name_area.centre().y, name_area.width, name_area.height), game_name, tone::blue);
}

// While one popup is up, a request for another is dropped.
void scp_spawn_gui_mg_unlocked(int mg)
{
    if (exists<gui_mg_unlocked>()) return;
    const auto popup = create<gui_mg_unlocked>(screen_centre, layer_minigames - 1);
    popup->mg_index = mg;
    popup->user_event(gui_mg_unlocked::prepare);
}

} // namespace wb
