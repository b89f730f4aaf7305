#include "player/hud_counters.hpp"

#include "runtime/object.hpp"

namespace wb {

constinit Role hud_panel;

HudCounters* hud_counters()
{
    return dynamic_cast<HudCounters*>(hud_panel.first());
}

void roll_hud_counter(double HudCounters::*counter, double to, Seconds span, std::optional<double> from)
{
    HudCounters* shown = hud_counters();
    if (!shown) return;
    Object& panel = *hud_panel.first();
    double& field = shown->*counter;
    panel.stop_tweens(field);
    panel.tween(field).from(from.value_or(field)).to(to).over(span).ease(Ease::in_out_quad);
}

Vec2 hud_cash_position()
{
    const HudCounters* shown = hud_counters();
    return shown ? Vec2{shown->x_l, shown->y_l} : Vec2{};
}

} // namespace wb
