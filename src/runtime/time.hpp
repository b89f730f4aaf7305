#pragma once

#include <chrono>
#include <cstdint>

namespace wb {

using namespace std::chrono_literals;

inline constexpr int frame_rate = 30;

using Seconds = std::chrono::duration<double>;

/// Converts to Seconds by itself: `after(Frames{2}, ...)`.
using Frames = std::chrono::duration<std::int64_t, std::ratio<1, frame_rate>>;

/// The whole frames that cover a span, for alarms: `alarm[unlock] = frames_in(0.2s)`.
int frames_in(Seconds span);

/// Frames run since the game started.
std::int64_t frame_count();

/// Real time since the game started. It never goes back.
Seconds uptime();

/// Seconds since 1970 in UTC, by the device's clock.
std::int64_t unix_time();

/// What the device's time zone adds to UTC.
std::chrono::seconds utc_offset();

} // namespace wb
