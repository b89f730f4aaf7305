/*
 * Reads the running game's frame counter and the device's clocks, and turns spans into frames.
 */
#include "runtime/time.hpp"

#include "platform/device.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/values.hpp"

namespace wb {

int frames_in(Seconds span)
{
    // The small allowance absorbs rounding noise: a product a hair above 6 still gives 6, while
    // 6.1 gives 7.
    return to_int(std::ceil(span.count() * frame_rate - 1e-6));
}

std::int64_t frame_count()
{
    return Game::current().frame;
}

Seconds uptime()
{
    return Seconds{device().monotonic_seconds() - Game::current().started_at};
}

std::int64_t unix_time()
{
    return to_int64(device().unix_seconds());
}

std::chrono::seconds utc_offset()
{
    return std::chrono::seconds{device().utc_offset_seconds()};
}

} // namespace wb
