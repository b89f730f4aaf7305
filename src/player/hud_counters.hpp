#pragma once

#include "runtime/geometry.hpp"
#include "runtime/role.hpp"
#include "runtime/time.hpp"

#include <optional>

namespace wb {

/// The numbers that the player panel shows. `gui_playername` inherits them, and the economy rolls them towards the
/// real values.
struct HudCounters {
    /// Rolls a counter to a value, from a given one, over a span.
    virtual void roll(double HudCounters::*counter, double from, double to, Seconds span) = 0;
    virtual int layer() const = 0; ///< Where the panel lies among the screen's layers.

    double iXp = 0;
    double iCash = 0;
    double iSpecial1 = 0;
    double iSpecial2 = 0;
    double iHappy = 0;
    double g_population = 0;

    // Where rewards fly to.
    double x_l = 0;
    double y_l = 0;

protected:
    ~HudCounters() = default;
};

/// Those of the panel on show, or null.
HudCounters* hud_counters();

/// The panel that shows the counters, played by the town's name panel.
extern constinit RoleOf<HudCounters> hud_panel;

/// Rolls a counter to a value, from what it shows unless told otherwise. Does nothing without the panel.
void roll_hud_counter(double HudCounters::*counter, double to, Seconds span, std::optional<double> from = {});

/// Where on screen cash is counted.
Vec2 hud_cash_position();

} // namespace wb
