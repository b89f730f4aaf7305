/*
 * Gives other code access to the panel's counters and cash position through its role, without
 * naming the panel's class, and copes with there being no panel.
 */
#include "player/hud_counters.hpp"

#include "runtime/object.hpp"

namespace wb {

constinit RoleOf<HudCounters> hud_panel;

HudCounters* hud_counters()
{
    return hud_panel.first();
}

void roll_hud_counter(double HudCounters::*counter, double to, Seconds span, std::optional<double> from)
{
    if (HudCounters* shown = hud_counters()) shown->roll(counter, from.value_or(shown->*counter), to, span);
}

Vec2 hud_cash_position()
{
    const HudCounters* shown = hud_counters();
    return shown ? Vec2{shown->x_l, shown->y_l} : Vec2{};
}

} // namespace wb
