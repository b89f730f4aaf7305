#include "screens/alliances/missions/reward_animations.hpp"

#include "art/kit.hpp"
#include "art/missions.hpp"
#include "core/audio.hpp"
#include "runtime/draw.hpp"
#include "runtime/view.hpp"
#include "screens/alliances/missions/btn_tab_missions.hpp"
#include "screens/alliances/missions/mission_rows.hpp"
#include "ui/drawing/panels.hpp"

namespace wb {
namespace {

constexpr Seconds closed_time = 1.4s;
constexpr Seconds open_time = 4s;
constexpr double closed_scale = 1.6;
constexpr double open_scale = 1.8;
constexpr double closer_chests = 80;
constexpr double farther_chests = 220;
constexpr double farther_drop = 40;

// The four swings of a closed chest, then its shiver until it opens.
constexpr double swings[] = {15, -15, 12, -12};
constexpr Seconds swing_time = 0.2s;
constexpr double shiver = 8;
constexpr Seconds shiver_time = 0.1s;

const Sprite reward_icons[] = {spr::icon_cash, spr::icon_star, spr::icon_xp};

/// The rows may take a new animation once this one is over.
void free_the_rows()
{
    for (reward_list_object* row : all<reward_list_object>()) row->animation_working = false;
}

} // namespace

void reward_animation::on_create()
{
}

void reward_animation::on_destroy()
{
    free_the_rows();
    set_tabs_listening(true, 1, 0s);
}

void reward_animation::on_user_event(int event)
{
    if (event == start) shake_closed();
}

void reward_animation::shake_closed()
{
    tween(overall_alpha).from(0).to(1).over(0.1s).ease(Ease::in_circ);
    tween(dimming).from(0).to(0.5).over(0.5s);
    tween(flash).from(0).to(1).over(0.8s).delay(0.6s).ease(Ease::in_quint);
    Seconds start = 0s;
    for (const double angle : swings) {
        after(start, [this, angle] { tween(tilt).from(0).to(angle).over(swing_time).ease(Ease::in_out_back); });
        start += swing_time;
    }
    after(start, [this] {
        tween(tilt).from(-shiver).to(shiver).over(shiver_time).ease(Ease::in_out_back).play(Play::patrol);
    });
    set_tabs_listening(false, 1, 0s);
    after(0.8s, [this] { set_tabs_listening(false, 0, 0.4s); });
    after(closed_time, [this] { open_up(); });
}

void reward_animation::open_up()
{
    opened = true;
    fxPlay(snd::chest_open);
    stop_tweens(tilt);
    tilt = 0;
    tween(flash).to(0).over(0.2s);
    set_tabs_listening(true, 1, 0.2s);
    tween(sunray_angle).from(0).to(360).over(3s).play(Play::loop);
    tween(chest_offset).from(60).to(140).over(0.6s);
    after(1s, [this] { tween(chest_offset).from(140).to(100).over(1.5s).play(Play::patrol); });
    tween(icon_rise).from(0).to(-50).over(0.4s);
    tween(icon_offset).from(0).to(30).over(0.5s).delay(0.6s);
    after(1.6s, [this] { tween(icon_rise).to(icon_rise - 500).over(1.5s); });
    tween(icon_scale).from(1).to(1.3).over(0.4s).delay(0.6s).ease(Ease::in_circ);
    after(1.5s, [this] { tween(icon_scale).to(0.2).over(0.8s).ease(Ease::in_expo); });
    tween(overall_alpha).to(0).over(0.3s).delay(3s).ease(Ease::in_circ);
    destroy_after(open_time);
}

void reward_animation::set_tabs_listening(bool listening, double alpha, Seconds fade)
{
    for (btn_tab_missions* tab : all<btn_tab_missions>()) {
        tab->can_click = listening;
        if (fade > 0s)
            tab->tween(tab->image_alpha).to(alpha).over(fade);
        else
            tab->image_alpha = alpha;
    }
}

void reward_animation::on_draw_interface()
{
    draw_rectangle(screen_area, colour::black, dimming);
    const Placed fading({.alpha = overall_alpha});
    if (is_collect_all)
        draw_four(screen_centre);
    else
        draw_single(screen_centre);
    draw_rectangle(screen_area, colour::white, flash);
}

void reward_animation::draw_single(Vec2 centre) const
{
    if (!opened) {
        draw_sunray(centre, 0.8, 0.6);
        draw_sprite(spr::mission_chest, centre.x, centre.y,
                    {.frame = reward_type, .scale = closed_scale, .angle = tilt});
        return;
    }
    draw_sprite(spr::sunray, centre.x, centre.y + chest_offset - 60, {.scale = 1.5, .angle = sunray_angle});
    draw_sprite(reward_icons[chest_item_image_index], centre.x, centre.y + icon_rise + icon_offset,
                {.scale = icon_scale});
    draw_sprite(spr::mission_chest_open, centre.x, centre.y + chest_offset,
                {.frame = reward_type, .scale = open_scale});
}

void reward_animation::draw_four(Vec2 centre) const
{
    // Bronze and silver on the left, mirrored; gold and platinum on the right; the outer two a little lower.
    struct Place {
        int chest;
        double x;
        double drop;
        int icon;
    };
    const Place places[] = {{0, -farther_chests, farther_drop, 0},
                            {1, -closer_chests, 0, 1},
                            {2, closer_chests, 0, 2},
                            {3, farther_chests, farther_drop, 1}};
    if (opened) draw_sprite(spr::sunray, centre.x, centre.y, {.scale = 1.5, .angle = sunray_angle});
    for (const Place& place : places) {
        const double mirror = place.x < 0 ? -1 : 1;
        const double x = centre.x + place.x * (opened ? 1.4 : 1);
        const double y = centre.y + place.drop;
        if (!opened) {
            draw_sprite(spr::mission_chest, x, y, {.frame = place.chest, .xscale = mirror, .angle = tilt});
            continue;
        }
        draw_sprite(reward_icons[place.icon], x, y + icon_rise + icon_offset - 40, {.scale = icon_scale * 0.7});
        draw_sprite(spr::mission_chest_open, x, y + chest_offset - 60, {.frame = place.chest, .xscale = mirror});
    }
}

void gift_animation::on_create()
{
    y1 = screen_centre.y;
}

void gift_animation::on_destroy()
{
    free_the_rows();
}

void gift_animation::on_user_event(int event)
{
    switch (event) {
    case prepare: return; // The white copy is the icon's own silhouette, which the drawing caches.
    case play:
        tween(icon_scale).from(0).to(1.5).over(0.1s);
        tween(white_alpha).from(0).to(1).over(0.1s).delay(0.35s);
        tween(y1).to(-200).over(0.6s).delay(0.4s).ease(Ease::in_quint);
        after(0.4s, [this] { tween(icon_scale).to(0.8).over(0.6s).ease(Ease::in_quint); });
        event_after(1.2s, end);
        return;
    case end:
        if (!std::exchange(destroyed, true)) destroy();
        return;
    }
}

void gift_animation::on_draw_interface()
{
    const Sprite& icon = reward_icons[std::clamp(image_index_gift, 0, 2)];
    draw_sprite(icon, screen_centre.x, y1, {.scale = icon_scale});
    draw_sprite(icon, screen_centre.x, y1, {.scale = icon_scale, .alpha = white_alpha, .silhouette = true});
}

} // namespace wb
