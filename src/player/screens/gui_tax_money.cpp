/*
 * Animates one money bag: it fades in and waits, then on `fly` moves to its destination while it
 * shrinks and fades, and on `arrive` rolls up the shown cash. The creator sets the destination and
 * the share of money before sending `fly`.
 */
#include "player/screens/gui_tax_money.hpp"

#include "art/kit.hpp"
#include "player/hud_counters.hpp"

namespace wb {
namespace {

constexpr Seconds anim_time = 0.67s;
constexpr double arrival_scale = 0.5;
constexpr Colour rim_colour = rgb(0x9A6238);

} // namespace

void gui_tax_money::on_create()
{
    sprite_index = spr::icon_money_bag;
    tween(image_alpha).from(0).to(1).over(1s).ease(Ease::in_cubic);
}

void gui_tax_money::on_user_event(int event)
{
    switch (event) {
    case fly: return take_off();
    case arrive: return land();
    }
}

void gui_tax_money::on_draw_interface()
{
    // A rim keeps the bags of the pile apart.
    draw_sprite(sprite_index, x, y,
                {.scale = image_xscale * 1.08, .tint = rim_colour, .alpha = image_alpha, .silhouette = true});
    draw_self();
}

void gui_tax_money::take_off()
{
    tween(x).to(destination.x).over(anim_time).ease(Ease::in_cubic);
    tween(y).to(destination.y).over(anim_time).ease(Ease::in_cubic);
    tween_scale().to(arrival_scale).over(anim_time).ease(Ease::in_cubic);
    // The fade lasts 0.1 seconds longer than the flight, so the bag is still faintly visible when
    // it lands.
    tween(image_alpha).from(1).to(0).over(anim_time + 0.1s).ease(Ease::in_cubic);
    event_after(anim_time, arrive);
}

void gui_tax_money::land()
{
    // Without counters on screen, or with nothing to add, the bag just disappears.
    if (const HudCounters* shown = hud_counters(); shown && money_content != 0)
        roll_hud_counter(&HudCounters::iCash, shown->iCash + money_content, Frames{20});
    destroy_after(Frames{3});
}

} // namespace wb
