/*
 * Draws overlays above or behind other interface parts: a pointing hand, a dimmed backdrop and
 * queued banners. The backdrop takes its alpha from its parent at each draw, while banners wait
 * unseen until the one ahead has destroyed itself.
 */
#include "ui/effects/overlays.hpp"

#include "art/ui.hpp"
#include "core/layers.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

constexpr double hand_scale = 0.9;
constexpr Seconds banner_time = 2.5s;
constexpr Seconds banner_fade = 0.3s;
constexpr Rect banner_area = Rect::centred(0, 0, 560, 170);
constexpr Rect banner_text_area = Rect::centred(0, 14, 500, 96);

} // namespace

void obj_hand_animation::on_create()
{
    sprite_index = spr::hand_tap;
    image_speed = 0.15;
}

void obj_hand_animation::on_draw_interface()
{
    Look hand = look();
    hand.scale *= hand_scale;
    hand.angle = rotat;
    draw_sprite(sprite_index, x, y, hand);
}

void obj_ui_black::on_draw_interface()
{
    // Worked out afresh at each draw, so an alpha set from outside does not last. A parent at 0.5
    // gives 0.325 with the default transparency.
    image_alpha = (parent ? parent->image_alpha : image_alpha_default) * transparency;
    scp_fade_back(image_alpha, color);
}

Ref<obj_ui_black> dim_behind(Object& owner)
{
    const auto overlay = create<obj_ui_black>(0, 0, owner.depth + 1);
    overlay->parent = &owner;
    return overlay;
}

void objUnlocked::on_create()
{
    image_alpha = 0;
}

void objUnlocked::on_step()
{
    // Only the first banner starts, and `has_turn` keeps it from starting its tweens again at each
    // step.
    if (has_turn || first<objUnlocked>() != self()) return;
    has_turn = true;
    tween(image_alpha).to(1).over(banner_fade);
    // The wait includes the fade in, so a banner lasts about 2.8 seconds. Destroying it is what
    // lets the next one start.
    after(banner_time, [this] { tween(image_alpha).to(0).over(banner_fade).then([this] { destroy(); }); });
}

void objUnlocked::on_draw_interface()
{
    if (!has_turn) return;
    const Placed local(placement());
    draw_titled_panel(banner_area, what);
    draw_paragraph(banner_text_area, text, {.size = 28});
}

void popupInfo(double x, double y, std::string what, std::string text)
{
    const auto banner = create<objUnlocked>(x, y, layer_reward_gui_elements);
    banner->what = std::move(what);
    banner->text = std::move(text);
}

} // namespace wb
