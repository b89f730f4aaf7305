#pragma once

#include "core/timers.hpp"
#include "runtime/object.hpp"

namespace wb {

/// The timer registry. It takes the elapsed time at the start of a frame and runs the timers' events in its step.
/// Others use it through core/timers.hpp.
class _timer : public Kind<_timer> {
public:
    struct Timer {
        TimerGuid guid;
        Seconds duration{};
        Callback callback;
        TimerOptions options;
        Seconds elapsed{};
        std::int64_t ticks = 0;
        bool paused = false;
    };

    std::vector<Timer> registered_timers;
    TimerGuid _timers_timer_that_called;
    double delta = 1; ///< How long the last frame took, in frames.

    Timer* find(const TimerGuid& guid);

private:
    void on_create() override;
    void on_begin_step() override;
    void on_step() override;

    void tick(const TimerGuid& guid);
    void finish(const TimerGuid& guid);

    Seconds last_frame{};
};

} // namespace wb
