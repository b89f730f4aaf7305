#pragma once

#include "runtime/time.hpp"

namespace wb {

/// Keeps a moving average of the pings' reply times and, at every ninth, decides whether the connection is slow.
class LatencyMonitor {
public:
    static constexpr Seconds latency_recall = 3s; ///< From one ping to the next.

    void add(Seconds reply_time);
    bool is_high() const { return latency_mode; }

private:
    Seconds latency_time_moving_avg{};
    int latency_mode_count = 0;
    bool latency_mode = false;
};

} // namespace wb
