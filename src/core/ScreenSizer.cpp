/*
 * Counts steps over samples of at least one second and updates the lowest, highest and mean rate.
 */
#include "core/ScreenSizer.hpp"

namespace wb {

void ScreenSizer::on_create()
{
    if (singleton()) return;
    sample_start = uptime();
}

void ScreenSizer::on_step()
{
    ++frames_in_sample;
    const Seconds span = uptime() - sample_start;
    if (span < 1s) return;
    const double fps = std::round(std::exchange(frames_in_sample, 0) / span.count());
    sample_start = uptime();
    fps_min = std::min(fps_min, fps);
    fps_max = std::max(fps_max, fps);
    // The first sample divides by 1 and so replaces the initial frame_rate.
    fps_avg += (fps - fps_avg) / ++samples;
}

} // namespace wb
