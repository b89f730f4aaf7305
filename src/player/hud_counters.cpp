#include "player/hud_counters.hpp"

#include "runtime/object.hpp"
#include "town/interaction/fwd.hpp"

namespace wb {

HudCounters* hud_counters()
{
    return dynamic_cast<HudCounters*>(Target::all<gui_playername>().first());
}

void roll_hud_counter(double HudCounters::*counter, double to, Seconds span, std::optional<double> from)
{
    HudCounters* shown = hud_counters();
    if (!shown) return;
    Object& panel = *Target::all<gui_playername>().first();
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
