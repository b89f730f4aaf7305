/*
 * Averages reply times and lets the slow mode change only at every ninth.
 */
#include "server/http/latency_monitor.hpp"

namespace wb {
namespace {

constexpr Seconds latency_max = 1200ms;
constexpr int latency_mode_mod = 9;
constexpr double latency_weight_ping = 0.35; ///< Of the average so far.

} // namespace

void LatencyMonitor::add(Seconds reply_time)
{
    // An average of 1 s followed by a reply of 2 s gives 0.35 + 1.3 = 1.65 s.
    latency_time_moving_avg = latency_weight_ping * latency_time_moving_avg + (1 - latency_weight_ping) * reply_time;
    if (++latency_mode_count < latency_mode_mod) return;
    latency_mode_count = 0;
    latency_mode = latency_time_moving_avg > latency_max;
}

} // namespace wb
