/*
 * Animates a button's entrance, idle fidgets, swell under the pointer, dip on a tap and exit, by
 * tweening its position, angle, scales and alpha. on_spawn() plays the entrance and schedules the
 * first fidget, whose event comes back through on_user_event() to fidget(), which schedules the
 * next. `scale_tween` and `idle_tween` hold the movement last started, so that idle motion can
 * wait for it. A tap does not wait: it replaces a scale change under way.
 */
#include "art/kit.hpp"
#include "ui/buttons/btn_parent.hpp"

namespace wb {
namespace {

constexpr Seconds pop_time = 0.2s;
constexpr Seconds slide_time = 0.35s;
constexpr double slide_distance = 30;
constexpr Seconds press_dip_time = 0.1s;
// Added to the resting scale, not multiplied: a button at 0.5 swells to 0.575.
constexpr double swell = 0.075;
constexpr double wobble_angle = 10;
constexpr double bob_height = 30;
constexpr double shake_distance = 30;
constexpr double hop_height = 10;

} // namespace

void btn_parent::on_spawn()
{
    // A round face has room for an icon or for a few letters, but not for both.
    if (sprite_index == spr::button_round && icon && draw_texts && !text.empty()) {
        sprite_index = spr::button;
        use_nineslice = true;
    }
    has_spawned = true;
    play_entrance();
    if (do_pulse && do_loop != Loop::on_request)
        next_fidget = event_after(p_time, pulse + static_cast<int>(tween_mode));
}

void btn_parent::play_entrance()
{
    // on_create() may have left the scales at 0, and the sliding entrances do not tween them.
    image_xscale = p_xscale_start;
    image_yscale = p_yscale_start;
    if (y < 0) {
        // The sign is the only difference between start and rest: a button made at -80 comes to
        // rest at 80.
        idle_tween = tween(y).to(-y).over(2s).ease(Ease::damp_out_bounce);
        return;
    }
    const auto scale_from = [this](double start, Ease ease) {
        // Only the horizontal tween is kept, since the vertical one runs just as long.
        scale_tween = tween(image_xscale).from(start).to(p_xscale_start).over(pop_time).ease(ease);
        tween(image_yscale).from(start).to(p_yscale_start).over(pop_time).ease(ease);
    };
    const auto slide = [this](double& field, double offset) {
        // Read before the tween moves the field. From the right, a button at x = 400 starts at 430
        // and ends at 400.
        const double rest = field;
        idle_tween = tween(field).from(rest + offset).to(rest).over(slide_time).ease(Ease::in_quad);
    };
    tween(image_alpha).from(0).to(p_alpha_start).over(pop_time).ease(Ease::in_quad);
    switch (cr_mode) {
    case Entrance::grow: return scale_from(0, Ease::in_quad);
    case Entrance::stamp: return scale_from(1.5, Ease::in_back);
    case Entrance::from_right: return slide(x, slide_distance);
    case Entrance::from_left: return slide(x, -slide_distance);
    case Entrance::from_below: return slide(y, slide_distance);
    }
}

void btn_parent::fidget(int event)
{
    if (is_imploding) return;
    // An event sent from outside replaces the scheduled one, so two chains of fidgets never run
    // side by side.
    next_fidget.cancel();
    const bool repeats = do_pulse && (event == pulse || do_loop == Loop::repeat);
    // A locked button tries again later even if it does not repeat. A wobble is asked for again
    // after 0.1 s, and those requests play nothing until the current one ends, so it goes on
    // almost without a break.
    if (repeats || !can_click) next_fidget = event_after(event == wobble && can_click ? Seconds{0.1} : p_time, event);
    // Relies on Idle listing its kinds in the order of the events from `pulse` on: shake is event
    // 6, and 6 - 3 is Idle::shake.
    if (can_click && !idle_tween.playing()) play_fidget(static_cast<Idle>(event - pulse));
}

// Every fidget ends where it began, so a button that its screen has moved stays where it was put.
void btn_parent::play_fidget(Idle kind)
{
    switch (kind) {
    case Idle::pulse:
        if (!scale_tween.playing())
            swing_scales(p_xscale_start + swell, p_yscale_start + swell, 0.2s, Ease::in_out_sine);
        return;
    case Idle::wobble:
        idle_tween = tween(image_angle).from(-wobble_angle).to(wobble_angle).over(0.5s).ease(Ease::in_out_sine);
        // There and back ends at -10 degrees, where the next wobble begins. Only a button that
        // will not repeat is set upright.
        idle_tween.play(Play::there_and_back).then([this] {
            if (do_loop != Loop::repeat || !do_pulse) image_angle = 0;
        });
        return;
    case Idle::bob:
        // `rest` is taken before the rise; by the time the callback runs, y is 30 higher up.
        idle_tween = tween(y).to(y - bob_height).over(0.67s).ease(Ease::in_sine).then([this, rest = y] {
            idle_tween = tween(y).to(rest).delay(0.1s).over(1s).ease(Ease::out_bounce);
        });
        return;
    case Idle::shake: {
        const double rest = x;
        Seconds start{};
        // Five moves on one field, started 0.15 s apart. From x = 400 they go to 370, 430, 370,
        // 430 and back to 400.
        for (const double side : {-1, 1, -1, 1, 0}) {
            idle_tween = tween(x).to(rest + side * shake_distance).delay(start).over(0.15s).ease(Ease::in_out_expo);
            start += 0.15s;
        }
        return;
    }
    case Idle::hop:
        idle_tween = tween(y).to(y - hop_height).over(0.4s).ease(Ease::in_out_cubic).play(Play::there_and_back);
        return;
    }
}

void btn_parent::swing_scales(double xscale, double yscale, Seconds each_way, Ease ease)
{
    const auto swing = [&](double& field, double rest, double far) {
        // Ends an entrance or swing still running on the field. Starting from the resting scale
        // keeps interrupted swings from adding up.
        stop_tweens(field);
        return tween(field).from(rest).to(far).over(each_way).ease(ease).play(Play::there_and_back);
    };
    scale_tween = swing(image_xscale, p_xscale_start, xscale);
    swing(image_yscale, p_yscale_start, yscale);
}

void btn_parent::on_enter()
{
    if (!has_spawned || !can_click || is_imploding || scale_tween.playing() || is_behind_dialog(*this)) return;
    swing_scales(p_xscale_start + swell, p_yscale_start + swell, 0.15s, Ease::in_out_quad);
}

void btn_parent::bounce()
{
    if (!has_spawned) return;
    swing_scales(p_xscale_dest, p_yscale_dest, press_dip_time, Ease::in_out_sine);
    if (p_alpha_dest == p_alpha_start) return;
    tween(image_alpha).from(p_alpha_start).to(p_alpha_dest).over(press_dip_time).play(Play::there_and_back);
}

void btn_parent::implode()
{
    // Only the first call goes on, so a repeated dismissal does not restart the exit.
    if (std::exchange(is_imploding, true)) return;
    for (double* field : {&image_xscale, &image_yscale, &image_alpha}) {
        stop_tweens(*field);
        tween(*field).to(0).over(ui_time);
    }
    // Slightly longer than the tweens, so that they finish before the button is destroyed.
    destroy_after(ui_time + 0.05s);
}

} // namespace wb
