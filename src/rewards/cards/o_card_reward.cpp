/*
 * Moves and draws a single card through tweened numbers: the methods start tweens, and the draw
 * methods only read the values. A card goes through arrive, glow, turn_over and leave, and
 * turn_over brings up the face by itself once the flip time is over. active, flip and closed mark
 * how far it has come and make late or repeated calls do nothing, which the screen relies on when
 * it closes early. burst and flight double as switches, as their effects are drawn only between 0
 * and 1.
 */
#include "rewards/cards/o_card_reward.hpp"

#include "art/rewards.hpp"
#include "core/audio.hpp"
#include "data/localisation/localisation.hpp"
#include "player/hud_counters.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>
#include <numbers>

namespace wb {
namespace {

constexpr double entrance_x = screen_width / 10;

// Round the card's centre, at its full size of 300 by 420.
constexpr Rect title_area = Rect::centred(0, -174, 256, 52);
constexpr Vec2 icon_centre{0, -57};
constexpr double icon_scale = 0.62;
constexpr Rect text_area = Rect::centred(0, 50, 256, 56);
// Without a value line the text gets twice the height, reaching down over the value's place.
constexpr Rect lone_text_area = Rect::centred(0, 82, 256, 112);
constexpr double value_y = 110;
constexpr double value_size = 54;
/// Burmese sets its medials deep under the line, where they would reach into the footer's line under the value.
constexpr double stacked_value_size = 40;
constexpr double stacked_value_rise = 4;
constexpr Rect footer_area = Rect::centred(0, 165, 256, 34);

constexpr std::array spark_colours{colour::yellow, colour::white, colour::green, colour::red, colour::blue};

std::string text_of(const std::string& key)
{
    return key.empty() ? "" : localizedString(key);
}

} // namespace

void o_card_reward::on_create()
{
    // Kept before anything moves the card, since turn_over lifts it by 26 and show_face drops it
    // back to this height.
    home_y = y;
    image_alpha = 0;
    set_scale(rest_scale);
}

void o_card_reward::arrive(double slot_x)
{
    // The screen may close and turn the card before its delayed arrival comes; sliding in then
    // would restart it from the edge.
    if (!active) return;
    tween(image_alpha).from(0).to(1).over(0.4s);
    tween(x).from(entrance_x).to(slot_x).over(0.5s).ease(Ease::out_cubic);
    tween(image_angle).from(35).to(0).over(0.5s).ease(Ease::out_back);
    fxPlay(snd::card_slide);
}

void o_card_reward::glow()
{
    tween(glow_alpha).from(0.35).to(1).over(0.25s).play(Play::patrol);
    tween(swell).to(1.05).over(0.5s).ease(Ease::in_out_sine).play(Play::patrol);
}

void o_card_reward::turn_over(double to_x)
{
    if (!std::exchange(active, false)) return;
    // Ends the glow's patrols and any slide still running. A card stopped on its way in could be
    // half faded, so its alpha is set to full next.
    stop_tweens();
    image_alpha = glow_alpha = 1;
    tween(x).to(to_x).over(flip_anim_time / 2).ease(Ease::out_quad);
    tween(y).to(home_y - 26).over(flip_anim_time).ease(Ease::out_quad);
    tween(swell).to(1.3).over(flip_anim_time).ease(Ease::out_quad);
    tween(image_angle).to(7).over(flip_anim_time / 2);
    // The width stays full for the first half of the flip and shrinks to nothing in the second, so
    // the back is edge-on when show_face swaps the picture at 0.45 s.
    tween(narrowing).to(0).delay(flip_anim_time / 2).over(flip_anim_time / 2).ease(Ease::in_quad);
    after(flip_anim_time, [this] { show_face(); });
}

void o_card_reward::show_face()
{
    flip = true;
    glow_alpha = 0;
    stop_tweens(narrowing);
    tween(narrowing).from(0.15).to(1).over(0.2s).ease(Ease::out_back);
    tween(flash).from(0.9).to(0).over(0.3s);
    tween(image_angle).from(-7).to(0).over(0.8s).ease(Ease::out_elastic);
    tween(y).to(home_y).delay(0.2s).over(0.4s).ease(Ease::out_bounce);
    tween(swell).to(1.12).delay(0.2s).over(0.4s).ease(Ease::out_bounce);
    tween(rays).to(1).over(0.25s).ease(Ease::out_quad);
    tween(burst).to(1).over(1.1s);
}

void o_card_reward::fly_icon()
{
    // The flight is over 1.9 s after this call, just before the 2 s that leave waits before it
    // destroys the card.
    tween(flight).to(1).delay(0.5s).over(1.4s);
}

void o_card_reward::calm_down()
{
    // A card still face down keeps its glow and its size; only turned ones settle back.
    if (!flip) return;
    stop_tweens(swell);
    tween(rays).to(0).over(0.2s);
    tween(swell).to(1).over(0.2s);
}

void o_card_reward::glide(double to_x, double scale)
{
    // finish delays the glide by 1.3 s, and a quick tap may have sent the card away by then.
    if (closed) return;
    calm_down();
    tween(x).to(to_x).over(0.5s).ease(Ease::out_back);
    tween_scale().to(scale).over(0.5s).ease(Ease::out_back);
}

void o_card_reward::leave()
{
    if (std::exchange(closed, true)) return;
    tween(rays).to(0).over(0.2s);
    tween(x).to(entrance_x).over(0.5s).ease(Ease::in_back);
    tween(image_alpha).to(0).delay(0.2s).over(0.4s);
    // Its icon may still be on its way.
    destroy_after(2s);
}

void o_card_reward::draw_rays(Vec2 origin) const
{
    if (rays > 0) draw_sunray(position() - origin, (1.1 + 0.1 * prize.card.tier) * rays, rays * image_alpha);
}

void o_card_reward::on_draw_interface()
{
    if (burst > 0 && burst < 1) draw_sparks();
    {
        // swell enlarges both directions, while narrowing squeezes the width alone, which is what
        // makes the card seem to turn.
        const double scale = image_xscale * swell;
        const Placed local({x, y, scale * narrowing, scale, image_angle, image_alpha});
        draw_sprite(spr::reward_card_glow, 0, 0, {.alpha = glow_alpha});
        if (flip)
            draw_face();
        else
            draw_sprite(spr::reward_card_back, 0, 0, {.frame = prize.card.tier});
    }
    if (flight > 0 && flight < 1) draw_flight();
}

void o_card_reward::draw_face() const
{
    const LootCard& card = prize.card;
    const std::string value = value_line(prize);
    // burst starts from 0 when the face appears, so the icon and the value spring up from nothing.
    const double pop = eased(Ease::out_elastic, burst);

    draw_sprite(spr::reward_card_face, 0, 0, {.frame = card.tier});
    draw_label(title_area, text_of(card.title_key), {.size = 36, .colour = colour::white, .outline = 3});
    draw_sprite(spr::reward_icons, icon_centre.x, icon_centre.y, {.frame = card.icon_id, .scale = icon_scale * pop});
    draw_paragraph(value.empty() ? lone_text_area : text_area, text_of(card.text_key), {.size = 33});
    draw_label(footer_area, text_of(card.footer_key), {.size = 31, .colour = colour::faded_ink});
    if (!value.empty()) {
        const bool stacked = stacks_letters(value);
        const Placed popping({.y = value_y - (stacked ? stacked_value_rise : 0), .xscale = pop, .yscale = pop});
        draw_text(0, 0, value,
                  {.size = stacked ? stacked_value_size : value_size,
                   .colour = colour::yellow,
                   .max_width = 250,
                   .outline = 3.5});
    }
    // Drawn last, as a silhouette over the finished face, so the flash covers the icon and the
    // text as well.
    draw_sprite(spr::reward_card_face, 0, 0, {.alpha = flash, .silhouette = true});
}

// The better the card, the more stars fly.
void o_card_reward::draw_sparks() const
{
    // That makes 16, 28 or 40 stars for bronze, silver and gold.
    const int sparks = 16 + 12 * prize.card.tier;
    const double spread = eased(Ease::out_cubic, burst);
    for (int i = 0; i < sparks; ++i) {
        const double direction = 2 * std::numbers::pi * i / sparks;
        // i * 7 % 5 runs 0, 2, 4, 1, 3, so neighbouring stars fly unequally far. They start 190
        // from the centre and end between 280 and 460 away, before the sideways squeeze of 0.85.
        const double reach = 190 + (90 + 45 * (i * 7 % 5)) * spread;
        draw_sprite(spr::reward_spark, x + std::cos(direction) * reach * 0.85,
                    y + std::sin(direction) * reach + 110 * burst * burst,
                    {.scale = (0.8 + 0.25 * (i % 3)) * (1 - burst * burst),
                     .angle = 40 * i + 300 * burst,
                     .tint = spark_colours[i % spark_colours.size()]});
    }
}

void o_card_reward::draw_flight() const
{
    constexpr double landing = 0.7; // The rest of the flight is a white flash.
    const Object* toggle = Target::all<btn_expand_contract>().first();
    // The copy starts where the icon is printed on the card, so the offset follows the card's
    // scale.
    const Vec2 from = position() + icon_centre * image_xscale;
    const Vec2 to = toggle ? toggle->position() : hud_cash_position();

    // At flight 0.35 the icon is halfway, at the top of its arc, 90 above the straight line. It
    // lands at 0.7; by 0.85 it is half faded and has grown from 0.25 to 0.375.
    const double way = eased(Ease::in_out_cubic, std::min(1.0, flight / landing));
    const double fading = std::max(0.0, (flight - landing) / (1 - landing));
    const Vec2 at = from + (to - from) * way - Vec2{0, 90 * std::sin(way * std::numbers::pi)};
    draw_sprite(spr::reward_icons, at.x, at.y,
                {.frame = prize.card.icon_id,
                 .scale = 0.55 - 0.3 * way + 0.25 * fading,
                 .alpha = 1 - fading,
                 .silhouette = fading > 0});
}

} // namespace wb
