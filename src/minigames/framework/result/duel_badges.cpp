/*
 * Animates and draws the badges, the medal and the falling stars of a duel result. Tweens started
 * in on_create move plain members such as hop and twinkle, and on_draw_interface reads them for
 * each picture. The hopping badges keep themselves going: squash_and_hop raises celebrate when it
 * ends, and on_user_event starts the next round. The badge of a draw inherits the hop but
 * overrides the handlers, which leaves out the stars and sparkles.
 */
#include "minigames/framework/result/duel_badges.hpp"

#include "art/duels.hpp"
#include "runtime/draw.hpp"
#include "runtime/random.hpp"
#include "runtime/view.hpp"
#include "ui/drawing/panels.hpp"

namespace wb {

namespace {

// Where the stars of the winner's burst land, from the badge's base.
constexpr std::array<Vec2, 5> star_targets{{{-110, -136}, {-55, -160}, {0, -170}, {55, -160}, {110, -136}}};
// The unequal times keep the sparkles out of step with one another.
constexpr std::array<Seconds, 4> twinkle_times{0.6s, 0.7s, 0.4s, 0.5s};
// Seven sparkles round the winner's badge, each on one of the four twinkles.
constexpr std::array<Vec2, 7> sparkles{
    {{-92, -70}, {96, -58}, {-104, 30}, {108, 40}, {-40, -112}, {52, 100}, {-64, 96}}};
// Round the medal's rim, in the medal's own pixels.
constexpr std::array<Vec2, 4> medal_sparkles{{{-57, -51}, {60, -43}, {-49, 57}, {54, 49}}};
constexpr double figure_base = 58; ///< From the badge's centre down to the figure's feet.
constexpr Seconds squash_time = 0.4s;
constexpr Seconds hop_time = 0.5s;
constexpr double hop_height = 70;
constexpr double ribbon_below = 92;
// The result screen places the loser's badge 55 above the screen centre and the winner's 100, so
// 45 more brings both frames to 100.
constexpr double loser_frame_above = 45;

// The tweens write into the array while they run, so it has to be a member that lives as long as
// the badge.
void start_twinkles(Object& badge, std::array<double, 4>& twinkle)
{
    for (std::size_t index = 0; index < twinkle.size(); ++index)
        badge.tween(twinkle[index]).from(0).to(1).over(twinkle_times[index]).ease(Ease::in_out_sine).play(Play::patrol);
}

/// The figure squashes a little at its feet, as if it were about to jump.
void draw_figure(int frame, Vec2 centre, double yscale, double hop)
{
    // Y grows downwards, so a hop is subtracted: centre 300 and hop 70 put the feet at 288.
    // Scaling happens about the feet, so at a yscale of 0.9 the sprite sits 52.2 above them
    // instead of 58, and the feet stay put.
    const double feet = centre.y + figure_base - hop;
    const Placed squashed({.x = centre.x, .y = feet, .yscale = yscale});
    draw_sprite(spr::duel_badge_figure, 0, -figure_base, {.frame = frame});
}

} // namespace

void obj_reward_screen_winner::on_create()
{
    start_twinkles(*this, twinkle);
    // Starts the first round at once; from then on the end of each round raises the event again.
    user_event(celebrate);
    destroy_after(lifetime);
}

void obj_reward_screen_winner::on_user_event(int event)
{
    if (event != celebrate) return;
    squash_and_hop();
    tween(star_burst).from(0).to(1).over(0.9s).ease(Ease::out_quad);
}

void obj_reward_screen_winner::squash_and_hop()
{
    tween(figure_yscale).from(1).to(0.9).over(squash_time).ease(Ease::out_quad);
    // Sets off 0.8 s into the round and ends at 1.2 s, so the lifetime of 6 s holds five rounds.
    // The event goes through on_user_event, which lets the badge of a draw answer it in its own
    // way.
    tween(figure_yscale).to(1).delay(squash_time * 2).over(squash_time).ease(Ease::out_back).then([this] {
        user_event(celebrate);
    });
    tween(hop).from(0).to(hop_height).delay(squash_time).over(hop_time).ease(Ease::out_quad).play(Play::there_and_back);
}

void obj_reward_screen_winner::on_draw_interface()
{
    const Vec2 base{x, y + figure_base};
    // Drawn first, so that the stars come out from behind the badge. Halfway through the burst the
    // middle star is 85 above the base, at scale 0.8 and alpha 0.5; at 1 it has faded out.
    for (const Vec2 target : star_targets)
        draw_sprite(spr::duel_badge_star, base.x + target.x * star_burst, base.y + target.y * star_burst,
                    {.scale = 0.6 + 0.4 * star_burst, .alpha = 1 - star_burst});
    draw_sunray({x, y}, 0.55);
    draw_sprite(spr::duel_badge_frame, x, y, {.frame = duel_outcome::winner});
    draw_sprite(spr::duel_badge_ribbon, x, y + ribbon_below, {.frame = duel_outcome::winner});
    draw_figure(duel_outcome::winner, {x, y}, figure_yscale, hop);
    // Seven sparkles share four values, so numbers 0 and 4 twinkle together.
    for (std::size_t index = 0; index < sparkles.size(); ++index)
        draw_sprite(spr::duel_sparkle, x + sparkles[index].x, y + sparkles[index].y,
                    {.alpha = twinkle[index % twinkle.size()]});
}

void obj_reward_screen_drawer::on_create()
{
    // Calls the hop directly, without the winner's set-up, so no twinkles or star burst run here.
    squash_and_hop();
    destroy_after(lifetime);
}

void obj_reward_screen_drawer::on_user_event(int event)
{
    if (event == celebrate) squash_and_hop();
}

void obj_reward_screen_drawer::on_draw_interface()
{
    draw_sunray({x, y}, 0.55);
    draw_sprite(spr::duel_badge_frame, x, y, {.frame = duel_outcome::draw});
    draw_sprite(spr::duel_badge_ribbon, x, y + ribbon_below, {.frame = duel_outcome::draw});
    draw_figure(duel_outcome::draw, {x, y}, figure_yscale, hop);
}

void obj_reward_screen_looser::on_create()
{
    tween(angle).from(-15).to(15).over(0.5s).ease(Ease::in_out_sine).play(Play::patrol);
    destroy_after(obj_reward_screen_winner::lifetime);
}

void obj_reward_screen_looser::on_draw_interface()
{
    // The loser's badge stands lower than the winner's, its frame level with the winner's.
    draw_sprite(spr::duel_badge_frame, x, y - loser_frame_above, {.frame = duel_outcome::loser});
    // The ribbon hangs 10 lower than the winner's, although the frames are level.
    draw_sprite(spr::duel_badge_ribbon, x, y - loser_frame_above + ribbon_below + 10, {.frame = duel_outcome::loser});
    draw_sprite(spr::duel_badge_figure, x, y, {.frame = duel_outcome::loser, .scale = 0.8, .angle = angle});
}

void obj_winner_popup::on_create()
{
    tween(scale).from(0).to(full_scale).over(0.8s).ease(Ease::out_back);
    start_twinkles(*this, twinkle);
}

void obj_winner_popup::on_draw_interface()
{
    draw_sprite(spr::duel_medal, x, y, {.scale = scale, .alpha = image_alpha});
    // The offsets shrink with the medal to stay on its rim: at the full 0.42, (-57, -51) becomes
    // about (-24, -21).
    for (std::size_t index = 0; index < medal_sparkles.size(); ++index)
        draw_sprite(spr::duel_sparkle, x + medal_sparkles[index].x * scale, y + medal_sparkles[index].y * scale,
                    {.scale = scale * 0.85, .alpha = twinkle[index] * image_alpha});
}

void gui_star_fall::on_create()
{
    const Seconds fall{random_real(4, 10)};
    // The goal lies a fifth of the screen height below the lower edge, so the star is out of sight
    // when it is destroyed at the end of the same time.
    tween(y).to(screen_height * 1.2).over(fall).ease(Ease::in_out_quad);
    destroy_after(fall);
}

void gui_star_fall::on_draw_interface()
{
    draw_sprite(spr::duel_badge_star, x, y, {.scale = 0.5, .alpha = image_alpha});
}

} // namespace wb
