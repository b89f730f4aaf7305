/*
 * Plays two self-removing effects over the whole screen: a chest that shakes and then opens, and a
 * gift icon that pops up and flies off. An event starts each; from then on tweens and delayed
 * calls change the public fields, and the draw methods only read those fields, so timing lives
 * apart from drawing. The chest animation stops the mission tabs from taking clicks while it is
 * closed and lets them again when it opens or goes. Both effects clear animation_working on the
 * rows when they are destroyed, so that a row can start the next one.
 */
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
// Also the scale for which the open chest's offsets are given: draw_open divides by it, so at
// four_scale an offset of 60 becomes 60 x 1 / 1.8, about 33.
constexpr double open_scale = 1.8;
constexpr double four_scale = 1;
constexpr double farther_drop = 40;
// Where the four open chests stand, from the centre.
constexpr double closer_open = 120;
constexpr double farther_open = 320;

// The four swings of a closed chest, then its shiver until it opens.
constexpr double swings[] = {15, -15, 12, -12};
constexpr Seconds swing_time = 0.2s;
constexpr double shiver = 8;
constexpr Seconds shiver_time = 0.1s;

enum Icon { cash_icon = 0, stars_icon = 1, xp_icon = 2 };
const Sprite reward_icons[] = {spr::icon_cash, spr::icon_star, spr::icon_xp};
constexpr double icon_above_chest = 40; ///< At scale 1, from the chest's centre up to where the icon sits in it.

/// The rows may take a new animation once this one is over.
void free_the_rows()
{
    for (reward_list_object* row : all<reward_list_object>()) row->animation_working = false;
}

} // namespace

void reward_animation::on_destroy()
{
    free_the_rows();
    // Done here as well as in open_up, so the tabs come back even if the animation goes before the
    // chest opens.
    set_tabs_listening(true, 1, 0s);
}

void reward_animation::on_user_event(int event)
{
    if (event == start) shake_closed();
}

void reward_animation::shake_closed()
{
    first_part_animation = false;
    tween(image_alpha_1).from(0).to(1).over(0.1s).ease(Ease::in_circ);
    tween(image_alpha_9).from(0).to(0.5).over(0.5s);
    // The flash starts at 0.6 s and is full white at 0.6 + 0.8 = 1.4 s, just when open_up swaps
    // the closed chest for the open one behind it.
    tween(image_alpha_10).from(0).to(1).over(0.8s).delay(0.6s).ease(Ease::in_quint);
    Seconds swing = 0s;
    for (const double angle : swings) {
        // Swings start at 0, 0.2, 0.4 and 0.6 s, each from upright; the shiver takes over at 0.8 s
        // and fills the 0.6 s left until the opening.
        after(swing,
              [this, angle] { tween(rotation_index).from(0).to(angle).over(swing_time).ease(Ease::in_out_back); });
        swing += swing_time;
    }
    after(swing, [this] {
        tween(rotation_index).from(-shiver).to(shiver).over(shiver_time).ease(Ease::in_out_back).play(Play::patrol);
    });
    set_tabs_listening(false, 1, 0s);
    // The tabs ignore clicks from the start but fade only now, and are gone by 1.2 s, before the
    // chest opens.
    after(0.8s, [this] { set_tabs_listening(false, 0, 0.4s); });
    after(closed_time, [this] { open_up(); });
}

void reward_animation::open_up()
{
    first_part_animation = true;
    fxPlay(snd::chest_open);
    // The shiver repeats without end, so it is stopped before the tilt is set to 0; a running
    // tween would write over it.
    stop_tweens(rotation_index);
    rotation_index = 0;
    tween(image_alpha_10).to(0).over(0.2s);
    set_tabs_listening(true, 1, 0.2s);
    tween(x_star2).from(0).to(360).over(3s).play(Play::loop);
    tween(x_star1).from(60).to(140).over(0.6s);
    after(1s, [this] { tween(x_star1).from(140).to(100).over(1.5s).play(Play::patrol); });
    // The icon hops out, settles a little, then flies off the top.
    tween(y_star1).from(0).to(-50).over(0.4s);
    // y_star1 is read when the call runs, not when it is set up: -50 + 30 = -20 here, and -20 -
    // 500 = -520 in the next one.
    after(0.6s, [this] { tween(y_star1).to(y_star1 + 30).over(0.5s); });
    after(1.6s, [this] { tween(y_star1).to(y_star1 - 500).over(1.5s); });
    tween(image_xscale_4).from(1).to(1.3).over(0.4s).delay(0.6s).ease(Ease::in_circ);
    after(1.5s, [this] { tween(image_xscale_4).to(0.2).over(0.8s).ease(Ease::in_expo); });
    tween(image_alpha_1).to(0).over(0.3s).delay(3s).ease(Ease::in_circ);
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
    draw_rectangle(screen_area, colour::black, image_alpha_9);
    {
        // Its block ends before the white flash is drawn, so the flash keeps its own opacity.
        const Placed fading({.alpha = image_alpha_1});
        if (is_collect_all)
            draw_four(screen_centre);
        else
            draw_single(screen_centre);
    }
    draw_rectangle(screen_area, colour::white, image_alpha_10);
}

/// A closed chest between its glow and its twinkles, all tilting together.
void reward_animation::draw_closed(Vec2 centre, int chest, double scale, double mirror) const
{
    // With the defaults, a single chest at scale 2 has sparkles at 0.8 x 2 = 1.6 and a glow at 1.6
    // x 1.6 = 2.56. A mirror of -1 flips the chest and reverses the tilt.
    const double light = image_xscale_5 * scale;
    const double angle = rotation_index * mirror;
    draw_sprite(spr::mission_light, centre.x, centre.y, {.frame = chest_light::glow, .scale = light * 1.6});
    draw_sprite(spr::mission_chest, centre.x, centre.y,
                {.frame = chest, .xscale = mirror * scale, .yscale = scale, .angle = angle});
    draw_sprite(spr::mission_light, centre.x, centre.y,
                {.frame = chest_light::sparkles, .scale = light, .angle = angle});
}

/// An open chest with the icon rising from between its lid and its body.
void reward_animation::draw_open(Vec2 centre, int chest, int icon, double scale, double mirror) const
{
    const Vec2 at{centre.x, centre.y + x_star1 * scale / open_scale};
    draw_sprite(spr::mission_chest_lid, at.x, at.y, {.frame = chest, .xscale = mirror * scale, .yscale = scale});
    draw_sprite(reward_icons[std::clamp(icon, 0, 2)], at.x,
                at.y - icon_above_chest * scale + y_star1 * scale / open_scale,
                {.scale = image_xscale_4 * scale / open_scale});
    draw_sprite(spr::mission_chest_open, at.x, at.y, {.frame = chest, .xscale = mirror * scale, .yscale = scale});
}

void reward_animation::draw_single(Vec2 centre) const
{
    if (!first_part_animation) return draw_closed(centre, reward_type, image_xscale_7, 1);
    draw_sprite(spr::sunray, centre.x, centre.y + x_star1 - 60, {.scale = 1.5, .angle = x_star2});
    draw_open(centre, reward_type, chest_item_image_index, open_scale, 1);
}

void reward_animation::draw_four(Vec2 centre) const
{
    // Bronze and silver on the left, mirrored; gold and platinum on the right; the outer two a little lower.
    struct Place {
        int chest;
        double closed_x;
        double open_x;
        double drop;
        int icon;
    };
    // The icons are fixed here; reward_type and chest_item_image_index play no part in this view.
    const Place places[] = {{0, -x_farther_chests, -farther_open, farther_drop, cash_icon},
                            {1, -x_closer_chests, -closer_open, 0, stars_icon},
                            {2, x_closer_chests, closer_open, 0, xp_icon},
                            {3, x_farther_chests, farther_open, farther_drop, stars_icon}};
    if (first_part_animation) draw_sprite(spr::sunray, centre.x, centre.y, {.scale = 1.5, .angle = x_star2});
    // The inner two stand in front of the outer two.
    for (const int index : {0, 3, 1, 2}) {
        const Place& place = places[index];
        // The sign of closed_x gives the side: the far left chest stands closed at -220 - 20 =
        // -240 from the centre and open at -320.
        const double mirror = place.closed_x < 0 ? -1 : 1;
        if (!first_part_animation)
            draw_closed({centre.x + place.closed_x + mirror * x_light_offset, centre.y + place.drop}, place.chest,
                        four_scale, mirror);
        else
            draw_open({centre.x + place.open_x, centre.y + place.drop - 60}, place.chest, place.icon, four_scale,
                      mirror);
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
        // The icon pops up by 0.1 s, whitens from 0.35 to 0.45 s and leaves by the top from 0.4 to
        // 1 s; the end event comes at 1.2 s, when nothing moves any more.
        tween(image_xscale_1).from(0).to(1.5).over(0.1s);
        tween(image_alpha_0).from(0).to(1).over(0.1s).delay(0.35s);
        tween(y1).to(-200).over(0.6s).delay(0.4s).ease(Ease::in_quint);
        after(0.4s, [this] { tween(image_xscale_1).to(0.8).over(0.6s).ease(Ease::in_quint); });
        event_after(1.2s, end);
        return;
    case end:
        // A second end event finds the flag set and does nothing.
        if (!std::exchange(destroyed, true)) destroy();
        return;
    }
}

void gift_animation::on_draw_interface()
{
    const Sprite& icon = reward_icons[std::clamp(image_index_gift, 0, 2)];
    draw_sprite(icon, screen_centre.x, y1, {.scale = image_xscale_1});
    draw_sprite(icon, screen_centre.x, y1, {.scale = image_xscale_1, .alpha = image_alpha_0, .silhouette = true});
}

} // namespace wb
