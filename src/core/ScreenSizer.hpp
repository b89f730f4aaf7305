#pragma once

#include "runtime/object.hpp"

namespace wb {

/// Measures the frame rate, second by second, for the device report. The picture is always drawn at full resolution.
class ScreenSizer : public Kind<ScreenSizer> {
public:
    static constexpr double use_modifier = 1; ///< The render scale.

    double fps_min = frame_rate;
    double fps_max = frame_rate;
    double fps_avg = frame_rate;

private:
    void on_create() override;
    void on_step() override;

    Seconds sample_start{};
    int frames_in_sample = 0;
    int samples = 0;
};

} // namespace wb
