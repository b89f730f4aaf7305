/*
 * Runs a list of timers in two phases of a frame. The begin step adds the time since the last
 * frame to each timer that is not paused; the step then collects the guids of those that are due
 * and sends their events through `tick` and `finish`. Pointers into `registered_timers` last only
 * until an event runs, since it may change the list.
 */
#include "core/_timer.hpp"

#include "runtime/values.hpp"

namespace wb {
namespace {

/// Thirty frames must add up to a second in spite of rounding.
constexpr Seconds tolerance = 1us;

bool has_new_second(const _timer::Timer& timer)
{
    // With `ticks` at 4, this holds once 5 s have passed, less the tolerance.
    return timer.options.notify_on_ticks && timer.elapsed + tolerance >= 1s * (timer.ticks + 1);
}

bool has_run_out(const _timer::Timer& timer)
{
    return timer.elapsed + tolerance >= timer.duration;
}

} // namespace

_timer::Timer* _timer::find(const TimerGuid& guid)
{
    const auto found = std::ranges::find(registered_timers, guid, &Timer::guid);
    return found == registered_timers.end() ? nullptr : &*found;
}

void _timer::on_create()
{
    if (singleton()) return;
    // Without this the first frame would count all the time before the registry existed.
    last_frame = uptime();
}

void _timer::on_begin_step()
{
    const Seconds passed = uptime() - std::exchange(last_frame, uptime());
    delta = passed.count() * frame_rate;
    for (Timer& timer : registered_timers) {
        if (!timer.paused) timer.elapsed += passed;
    }
}

void _timer::on_step()
{
    // An event may add, change or dismiss any timer, so each is looked up afresh.
    std::vector<TimerGuid> due;
    for (const Timer& timer : registered_timers) {
        if (!timer.paused && (has_new_second(timer) || has_run_out(timer))) due.push_back(timer.guid);
    }
    for (const TimerGuid& guid : due) {
        tick(guid);
        finish(guid);
    }
}

void _timer::tick(const TimerGuid& guid)
{
    Timer* timer = find(guid);
    if (!timer || timer->paused || !has_new_second(*timer)) return;
    // Catches up in one go, so a frame that spans several seconds sends one event.
    timer->ticks = to_int64((timer->elapsed + tolerance).count());
    _timers_timer_that_called = guid;
    perform_event(timer->callback.target, timer->callback.event);
}

void _timer::finish(const TimerGuid& guid)
{
    Timer* timer = find(guid);
    if (!timer || timer->paused || !has_run_out(*timer)) return;
    const Callback end{timer->callback.target,
                       timer->options.notify_on_ticks ? timer->options.finish_event : timer->callback.event};
    // Paused before its event runs, so a timer that stays registered does not finish again in the
    // next frame.
    timer->paused = end.event != no_event;
    if (timer->paused) {
        _timers_timer_that_called = guid;
        end.run();
    }

    // Unless its own event has wound it up again.
    timer = find(guid);
    if (timer && timer->options.autodismiss && has_run_out(*timer)) scp_dismiss_timer_by_guid(guid);
}

} // namespace wb
