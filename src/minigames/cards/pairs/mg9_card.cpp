/*
 * Holds the look and the taps of one card, while the window decides what a tap means. fliped is
 * the logical side and changes at once; turned is the drawn side and follows it by a tween. A tap
 * locks the card, turns it up and tells the window, which then sets clicked and paired on the
 * cards or calls turn_down.
 */
#include "minigames/cards/pairs/mg9_card.hpp"

#include "art/kit.hpp"
#include "art/word_games.hpp"
#include "core/audio.hpp"
#include "minigames/cards/pairs/gui_mg_9.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/text.hpp"

#include <numbers>

namespace wb {

namespace {

constexpr Seconds turn_time = 0.3s;
constexpr Rect face_area = Rect::centred(0, -6, 154, 180);
constexpr double bob_depth = 4;

} // namespace

void mg9_card::on_create()
{
    Super::on_create();
    set_face(spr::mg9_back);
    hit_size = {spr::mg9_back.width, spr::mg9_back.height};
    doSpeak = false;
}

void mg9_card::deal(Seconds delay, double final_y, bool is_hint)
{
    after(delay, [=, this] {
        if (is_imploding) return;
        fxPlay(snd::whoosh, {.min_gap = 0.1s});
        tween(image_alpha).to(1).over(0.35s).ease(Ease::in_quad);
        tween(y).to(final_y).over(ui_time).ease(Ease::out_back);
        tween_scale().to(1).over(ui_time).ease(Ease::out_cubic);
        // Both are set outright, so a preview arrives already turned, with no flip or flip sound.
        // clicked stays true from the start, which keeps the card locked until turn_down.
        fliped = is_hint;
        turned = is_hint;
    });
}

void mg9_card::on_release()
{
    const auto window = first<gui_mg_9>();
    if (!window || window->iTime < 1 || is_imploding || dialog_is_open()) return;
    if (clicked || paired) return refuse();
    clicked = true;
    turn(true);
    // Comes last, as the window counts the cards that are already fliped.
    tell_target();
}

void mg9_card::refuse()
{
    fxPlay(snd::refuse);
    tween(image_angle).from(5).to(0).over(0.5s).ease(Ease::out_elastic);
}

void mg9_card::turn_down()
{
    clicked = false;
    if (fliped && !paired) turn(false);
}

void mg9_card::turn(bool up)
{
    fliped = up;
    fxPlay(snd::mg9_flip, {.min_gap = 0.05s});
    tween(turned).to(up).over(turn_time).ease(Ease::in_out_quad);
}

void mg9_card::draw_content() const
{
    const double bob = clicked || fliped ? 0 : bob_depth * (2 * throb(1.2) - 1) * (card_type == Type::word ? -1 : 1);
    // The width goes from 1 through 0 at half a turn and back to 1. The side is swapped at 0.5,
    // when the card has no width and the change can't be seen.
    const Placed turning({.y = bob, .xscale = std::abs(std::cos(std::numbers::pi * turned))});
    if (turned > 0.5) return draw_front();
    draw_sprite(spr::mg9_back, 0, 0,
                {.frame = static_cast<int>(card_type), .tint = clicked ? colour::silver : colour::white});
}

void mg9_card::draw_front() const
{
    if (paired) draw_sprite(spr::mg9_glow, 0, -2, {.frame = glow_index, .alpha = 0.6 + 0.4 * throb(1.34)});
    draw_sprite(spr::mg9_face, 0, 0, {.frame = static_cast<int>(card_type)});
    if (card_type == Type::picture) return draw_sprite_fitted(image, face_area);
    draw_text(0, face_area.centre().y, replace_all(to_upper(text), " ", "#"),
              {.font = Font::reading, .size = 46, .max_width = face_area.width});
}

} // namespace wb
