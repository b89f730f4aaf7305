/*
 * Times what happens between the rounds of the card games and draws the short effects over the
 * board. The window sends start to the banner, whose alarm sends round_over, and finish_round then
 * hands the result back through end_round. The stop sign works beside it: it enters before a
 * playback, and by leaving it sets the window's clock going in game 4. The ripple and the tap
 * banner run on their own timers and need nothing from the window.
 */
#include "minigames/cards/board/round_pacing.hpp"

#include "art/cards.hpp"
#include "core/audio.hpp"
#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/board/p_card_game.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {

constexpr Seconds banner_time = 2s;
constexpr double tap_and_say_share = 0.8;
constexpr Seconds pop_time = 0.35s;
constexpr double dim_alpha = 0.7;
constexpr double sign_scale = 0.6;

// A pair of waves, one on each side of the card: its distance from the centre and the moments its
// fade-in and fade-out begin.
struct Band {
    double distance;
    Seconds rises;
    Seconds falls;
};
constexpr Band bands[] = {{110, 0s, 0.3s}, {130, 0.05s, 0.35s}, {150, 0.1s, 0.4s}};
// The outermost band starts to fall at 0.4 s and takes 0.2 s, so it is gone just as the object is
// destroyed. A later fall needs a longer time here.
constexpr Seconds ripple_time = 0.6s;

bool is_tap_and_say(const Ref<p_card_game>& window)
{
    return window && window->mg_index == 5;
}

} // namespace

void result_banner::on_user_event(int event)
{
    switch (event) {
    case close: return implode();
    case round_over: return finish_round();
    case start: return begin();
    }
}

void result_banner::begin()
{
    if (!window) return;
    // A tap-and-say game that has moved past playing gets no more round ends; in review the banner
    // still runs.
    if (is_tap_and_say(window) && !window->in_review() && window->gameplay_state > p_card_game::playing) return;
    tween(tile_alpha).from(0).to(1).over(0.25s);
    fading_out = false;
    if (!correct) fxPlay(snd::cards_fail);
    alarm[round_time] = frames_in(is_tap_and_say(window) ? banner_time * tap_and_say_share : banner_time);
}

void result_banner::on_alarm(int number)
{
    if (number != round_time || !window) return;
    // Memory sequence fades the marks that are showing before the round ends; tap-and-say leaves
    // its cards as they are.
    if (!is_tap_and_say(window))
        for (const auto card : window->image_objects_list)
            if (card->image_alpha_7 > 0) card->tween(card->image_alpha_7).from(1).to(0).over(0.3s);
    user_event(round_over);
}

void result_banner::finish_round()
{
    // The fade-in may still be running if round_over arrives early, and two tweens must not drive
    // the same alpha.
    stop_tweens(tile_alpha);
    tween(tile_alpha).to(0).over(0.25s);
    // In review there is no round to end, so the banner just fades.
    if (!window || window->in_review()) return;
    fading_out = true;
    window->end_round(correct || next_);
    // The permission to advance after a loss holds for a single round and has to be granted anew.
    next_ = false;
}

void result_banner::implode()
{
    // A second close finds the flag set and does nothing, so the fade and the destruction are
    // scheduled once.
    if (std::exchange(is_imploding, true)) return;
    tween(tile_alpha).to(0).over(0.35s);
    destroy_after(0.4s);
}

void result_banner::on_draw_interface()
{
    // Both games keep it as their round timer only.
    if (!_draw) return;
}

void do_not_touch::on_user_event(int event)
{
    if (event == pop_in) return come_in();
    if (event == pop_out) return go_out();
}

void do_not_touch::come_in()
{
    // The dimming and the reset of button colours and arrows belong to game 4; elsewhere the sign
    // appears over an undimmed board.
    if (window && window->mg_index == 4) {
        draw_black_screen = true;
        for (const auto card : window->image_objects_list) {
            card->button_collor = btn_image_object::plain;
            card->orange_arrow_alpha = card->blue_arrow_alpha = 0;
        }
    }
    hide = false;
    is_visible = true;
    tween(image_xscale).from(sign_scale).to(1).over(pop_time);
    tween(image_alpha).from(0).to(1).over(pop_time);
}

void do_not_touch::go_out()
{
    // Cleared as the exit begins, so a new playback can call the sign back during the fade. The
    // hide flag stays false, which lets the fade be drawn.
    is_visible = false;
    draw_black_screen = false;
    if (window) {
        for (const auto card : window->image_objects_list) {
            card->alarm[btn_image_object::to_lower_layer] = 1;
            card->draw_hand_for_mg_4 = false;
        }
        if (window->mg_index == 4) window->elapse_time = true;
    }
    tween(image_xscale).to(sign_scale).over(pop_time);
    tween(image_alpha).to(0).over(pop_time);
}

void do_not_touch::on_draw_interface()
{
    if (hide) return;
    if (draw_black_screen) scp_fade_back(dim_alpha * image_alpha);
    // The pop is in the width: image_xscale runs from 0.6 to 1, so the drawn x scale goes from
    // 0.36 to 0.6 while the y scale stays at 0.6.
    draw_sprite(spr::cards_stop_sign, screen_centre.x, screen_centre.y,
                {.xscale = image_xscale * sign_scale, .yscale = sign_scale, .alpha = image_alpha});
}

void obj_card_wave_effect::on_create()
{
    for (std::size_t band = 0; band < band_alpha.size(); ++band) {
        tween(band_alpha[band]).from(0).to(1).over(0.2s).delay(bands[band].rises).ease(Ease::out_cubic);
        after(bands[band].falls, [this, band] { tween(band_alpha[band]).to(0).over(0.2s); });
    }
    destroy_after(ripple_time);
}

void obj_card_wave_effect::on_draw_interface()
{
    for (std::size_t band = 0; band < band_alpha.size(); ++band) {
        const double distance = bands[band].distance;
        draw_sprite(spr::cards_wave, x - distance, y, {.xscale = -1, .alpha = band_alpha[band]});
        draw_sprite(spr::cards_wave, x + distance, y, {.alpha = band_alpha[band]});
    }
}

void obj_tap_card::on_create()
{
    image_alpha = 0;
    // Full strength is reached at 1.5 s, and without stays the banner is gone at 3 s. The flag is
    // read at 2.5 s, so it can be set after creation.
    tween(image_alpha).to(1).over(0.5s).delay(1s);
    after(2.5s, [this] {
        if (!stays) tween(image_alpha).to(0).over(0.5s).ease(Ease::out_quart);
    });
}

void obj_tap_card::on_draw_interface()
{
    if (image_alpha <= 0) return;
    draw_nine_slice(spr::cards_tap_banner,
                    Rect::centred(x, y, spr::cards_tap_banner.width, spr::cards_tap_banner.height),
                    {.alpha = image_alpha});
    draw_text(x + 24, y - 6, text,
              {.size = 34, .colour = colour::white, .alpha = image_alpha, .max_width = 270, .shadow = 3});
}

} // namespace wb
