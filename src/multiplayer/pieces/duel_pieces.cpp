/*
 * Holds small pieces that duel games share: the mode choice's buttons, two waiting animations and
 * the burst that covers the game for a moment. The buttons pass their mode to their target and
 * stay inert under a confirm dialog. The animations and the burst start their motion on creation
 * and from then on only draw the values that change; the burst also ends itself.
 */
#include "multiplayer/pieces/duel_pieces.hpp"

#include "art/duel_pieces.hpp"
#include "runtime/draw.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/ease.hpp"
#include "runtime/view.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/drawing/text.hpp"
#include "ui/effects/overlays.hpp"

namespace wb {
namespace {

constexpr double spinner_scale = 1.5;
constexpr Seconds head_swing = 1s;
constexpr Seconds head_lag = 0.2s;
constexpr double dimming = 0.65;
constexpr Seconds stars_in = 0.4s;
constexpr Seconds stars_out = 0.65s;
constexpr Seconds burst_rests = 0.8s;
constexpr Seconds burst_shrinks = 0.3s;
constexpr Seconds stars_fade = 0.4s;
constexpr double time_up_rise = 160;
constexpr double time_up_scale = 2;

} // namespace

void btn_play_mode::on_create()
{
    btn_parent::on_create();
    forceSpeak = true;
    draw_texts = false;
    use_nineslice = false;
}

Rect btn_play_mode::caption_area() const
{
    // The name stands on the card's foot. One that would shrink too far on a line takes two, smaller, which rise
    // no further than the picture window's empty lower edge and stay clear of the foot's own edge.
    const Rect face = btn_parent::caption_area();
    const double line = measure_text(text, label_style()).y;
    const double bottom = face.centre().y + line / 2;
    const Rect one{face.x, bottom - line, face.width, line};
    const Rect two{face.x, bottom - 1.5 * line, face.width, 1.5 * line};
    return fitted_label_size(two, text, label_style(), false) > fitted_label_size(one, text, label_style(), false)
               ? two
               : one;
}

void btn_play_mode::on_release()
{
    if (exists<p_gui_user_confirm>()) return;
    btn_parent::on_release();
}

void btn_play_mode::on_dispatch()
{
    // Tested again apart from the release, so that a dialog open at this moment also keeps the
    // mode from reaching the target.
    if (exists<p_gui_user_confirm>()) return;
    // Set before the base class dispatches, so that whatever this starts on the target already
    // finds the chosen mode.
    if (Object* target = _target.first()) target->action_id = mode;
    btn_parent::on_dispatch();
}

void obj_loading_screen::on_create()
{
    sprite_index = spr::duel_spinner;
    image_speed = 0.4;
}

void obj_loading_screen::on_draw_interface()
{
    Look spinner = look();
    spinner.scale *= spinner_scale;
    draw_sprite(sprite_index, x, y, spinner);
}

void mg_loading_animation::on_create()
{
    // Each head starts 0.2 s after the one before it, so the head with index 2 sets off at 0.4 s
    // and the swing runs along the row.
    for (std::size_t i = 0; i < scales.size(); ++i)
        tween(scales[i]).from(0).to(1).over(head_swing).delay(head_lag * static_cast<double>(i)).play(Play::patrol);
}

void mg_loading_animation::on_draw_interface()
{
    for (std::size_t i = 0; i < scales.size(); ++i)
        draw_sprite(spr::duel_loading_head, x + spacing * static_cast<double>(i), y,
                    {.frame = static_cast<int>(i), .scale = scales[i]});
}

Ref<obj_double_points_firework_effect> obj_double_points_firework_effect::time_up(int layer)
{
    const auto effect =
        create<obj_double_points_firework_effect>(screen_width / 2, screen_height / 2 - time_up_rise, layer);
    effect->sprite_index = spr::duel_burst_picture;
    effect->image_index = duel_burst::time_up;
    effect->scale = time_up_scale;
    // Leaves out the stars' drawing only. Their alpha still runs, because the end of its fade is
    // what destroys the effect.
    effect->draw_firework_effect = false;
    return effect;
}

void obj_double_points_firework_effect::on_create()
{
    sprite_index = spr::duel_burst_picture;
    const auto dim = create<obj_ui_black>(0, 0, depth);
    dim->transparency = dimming;
    tween(star_alpha).from(0).to(1).over(stars_in);
    for (double& star : progress) tween(star).from(0).to(1).over(stars_out);
    // The stars have arrived at 0.65 s and everything rests until 0.8 s. The picture is gone at
    // 1.1 s and the stars at 1.2 s, so the object may go with the longer of the two; a shrink
    // longer than the fade would be cut short.
    after(burst_rests, [this] {
        tween(image_xscale).to(0).over(burst_shrinks);
        tween(image_yscale).to(0).over(burst_shrinks);
        tween(star_alpha).to(0).over(stars_fade).then([this] { destroy(); });
    });
}

void obj_double_points_firework_effect::on_destroy()
{
    // Clears the dimming by type, not by a kept reference: every `obj_ui_black` alive at this
    // moment goes.
    destroy_all<obj_ui_black>();
}

void obj_double_points_firework_effect::on_draw_interface()
{
    if (draw_firework_effect) {
        for (std::size_t i = 0; i < stars.size(); ++i) {
            const Star& star = stars[i];
            // A star's offset grows with its own progress, while its size follows `image_xscale`
            // and so shrinks with the picture. `scale` enlarges the picture alone: at 2, with
            // `image_xscale` down to 0.5, it is drawn at its plain width.
            draw_sprite(spr::duel_burst_star, x + star.to.x * progress[i], y + star.to.y * progress[i],
                        {.scale = star.scale * image_xscale, .angle = star.angle, .alpha = star_alpha});
        }
    }
    draw_sprite(
        sprite_index, x, y,
        {.frame = static_cast<int>(image_index), .xscale = scale * image_xscale, .yscale = scale * image_yscale});
}

} // namespace wb
