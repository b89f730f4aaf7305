/*
 * Runs the level-up celebration as a timed sequence: fade in, let the parts arrive one after
 * another, record the level, fade out, then start the card round. Events drive the opening and the
 * end, while tweens move the values that the drawing code reads in every frame. The levels to
 * reward are counted once at creation and stay in the object, so saving the new level does not
 * change the cards still to come.
 */
#include "player/screens/gui_levelup.hpp"

#include "art/kit.hpp"
#include "art/player.hpp"
#include "core/_mgc.hpp"
#include "core/audio.hpp"
#include "core/first_hour.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "rewards/rewards.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/panels/context_row.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr int most_flips = 5;
constexpr Seconds time_on_screen = 3s;

// Round the popup's centre.
constexpr Vec2 star_centre{0, -40};
constexpr Vec2 small_star_place{250, -20};
constexpr Rect ribbon_area = Rect::centred(0, 170, 440, 104);
constexpr double number_rise = 40;

} // namespace

void gui_levelup::on_create()
{
    // The count includes this popup. A second one leaves before is_the_one is set, so on_destroy()
    // skips the base's cleanup just as the base's creation was skipped here.
    if (count<gui_levelup>() > 1) return destroy();
    Super::on_create();
    const _player& player = the<_player>();
    level = player.iLevel;
    // Going from level 5 to 8 gives 3 flips and from 2 to 12 gives 5, the most. With no difference
    // there is still 1.
    count_rewards = std::clamp(level - player.iLastLevel, 1, most_flips);
    is_the_one = true;
    image_alpha = 0;
    event_after(0.2s, open_or_close);
}

void gui_levelup::on_destroy()
{
    if (!is_the_one) return;
    Super::on_destroy();
    ask_context_row(&ContextRow::bring_default_row);
    if (the<_mgc>().tutorial_mode) tutorial_step_done();
}

/// The cards come when the popup has gone, so the celebration is kept for the next time.
void gui_levelup::on_game_end()
{
    _player& player = the<_player>();
    player.iLevelUpNotif = true;
    // Set back so that the next popup counts the same flips: level 8 with 3 flips stores 5. This
    // also undoes record_level() when the game ends during the fade.
    player.iLastLevel = level - count_rewards;
    scp_player_save();
}

void gui_levelup::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return closed ? celebrate() : fade_away();
    case finish: return record_level();
    }
}

void gui_levelup::celebrate()
{
    closed = false;
    tween(image_alpha).to(1).over(Frames{5});
    tween(rays).to(1).delay(0.4s).over(0.3s);
    tween(emblem).to(1).delay(0.55s).over(0.15s);
    tween(emblem_scale).from(1.8).to(1).delay(0.6s).over(0.4s).ease(Ease::out_back);
    tween(small_stars).to(1).delay(0.9s).over(0.1s);
    tween(stars_flight).to(1).delay(1s).over(0.4s).ease(Ease::out_back);
    tween(number).to(1).delay(1.55s).over(0.6s).ease(Ease::out_cubic);
    fxPlay(snd::fanfare);
    event_after(time_on_screen, finish);
}

void gui_levelup::record_level()
{
    // A popup that is already closing must not fade again, since each fade schedules a card round.
    if (!closed) fade_away();
    // The level from creation, not the player's current one, so that a level gained meanwhile
    // still counts next time.
    the<_player>().iLastLevel = level;
    scp_player_save();
}

void gui_levelup::fade_away()
{
    closed = true;
    fxPlay(snd::close);
    tween(image_alpha).to(0).over(0.2s);
    after(open_time, [this] {
        scp_delayed_context(context_action::reward_cards, {.round = {.flips = count_rewards}, .source = "level_up"});
        destroy();
    });
    Analytics_SendEvent(tutorial_runs() ? "TutorialNotifLevelUpOK" : "NotifLevelUpOK");
}

void gui_levelup::on_draw_interface()
{
    // Multiplied by `number`, the backdrop darkens only as the number arrives, not with the first
    // fade.
    scp_fade_back(backdrop_alpha * number * image_alpha);
    const Placed local(placement());
    draw_sunray(star_centre, 1.6, rays);
    for (const double side : {-1.0, 1.0})
        draw_sprite(spr::level_up_star, side * small_star_place.x * stars_flight, small_star_place.y,
                    {.scale = 0.36, .angle = -18 * side * stars_flight, .alpha = small_stars});

    // From here on everything shares the emblem's scale and alpha; the number also has its own
    // alpha and rises by 40 into the star.
    const Placed settling({.xscale = emblem_scale, .yscale = emblem_scale, .alpha = emblem});
    draw_sprite(spr::level_up_star, star_centre.x, star_centre.y);
    draw_nine_slice(spr::ribbon, ribbon_area, {.frame = tone::purple});
    draw_text_outline_auto(0, ribbon_area.centre().y - 7, localizedString("level_up_label"), 56,
                           ribbon_area.width - 60);
    draw_text_outline_auto(0, star_centre.y + number_rise * (1 - number), std::to_string(level), 130, 170,
                           colour::white, number);
}

} // namespace wb
