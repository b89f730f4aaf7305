#pragma once

#include "player/fwd.hpp"
#include "runtime/role.hpp"

// While the learner is in their own town, taxes come in batches, and each batch also wears the buffs down.

namespace wb {

/// The ribbon that offers the month's taxes, and the countdown to the next batch, both played by the town's screen.
extern constinit Role tax_ribbon, tax_countdown;

/// Inherited by what follows the tax month: the town hears when a month closes.
class TaxMonthListener {
public:
    virtual void on_tax_month_closed() = 0;

protected:
    ~TaxMonthListener() = default;
};

/// Schedules the next batch, unless one is scheduled.
void start_tax_clock(_player& player);
void stop_tax_clock(_player& player);

/// Runs every second, and starts a clock that has stopped or stuck while the town is up.
void watch_tax_clock(_player& player);

void run_tax_batch(_player& player);

/// Turns the calendar and empties the ribbon. It pays the taxes too, unless the tax report is there to do that.
void close_tax_month(_player& player);

} // namespace wb
