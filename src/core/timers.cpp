/*
 * Offers two separate kinds of timing. Registered timers are entries in the _timer object, each
 * named by a GUID that the functions look up before they change, remove or query it. The counters
 * scp_timer and scp_up_timer have no entry: each step schedules the next on the owner and carries
 * the current number along in the captured arguments.
 */
#include "core/timers.hpp"

#include "core/_timer.hpp"
#include "core/diagnostics.hpp"
#include "core/text.hpp"

namespace wb {
namespace {

_timer& registry()
{
    return *create_instance_only_one<_timer>();
}

// For operations that expect the timer to exist, hence the log line on a miss; queries call find()
// directly. The pointer leads into the list of timers, so it must not be kept across an insertion
// or removal.
_timer::Timer* expected_timer(const TimerGuid& guid)
{
    _timer::Timer* timer = registry().find(guid);
    if (!timer) show_debug("No timer has the id " + guid);
    return timer;
}

// Leaves `paused` alone: scp_restart_timer sets it afterwards, and scp_change_timer_duration keeps
// it as it was.
void rewind(_timer::Timer& timer)
{
    timer.elapsed = 0s;
    timer.ticks = 0;
}

} // namespace

TimerGuid scp_register_timer(Seconds duration, Target owner, int event, const TimerOptions& options)
{
    TimerGuid guid = scp_generate_guid();
    registry().registered_timers.push_back({guid, duration, {owner, event}, options});
    return guid;
}

void scp_pause_timer(const TimerGuid& guid)
{
    if (auto* timer = expected_timer(guid)) timer->paused = true;
}

void scp_resume_timer(const TimerGuid& guid)
{
    if (auto* timer = expected_timer(guid)) timer->paused = false;
}

bool scp_restart_timer(const TimerGuid& guid, bool paused)
{
    auto* timer = expected_timer(guid);
    if (!timer) return false;
    rewind(*timer);
    timer->paused = paused;
    return true;
}

void scp_change_timer_duration(const TimerGuid& guid, Seconds duration)
{
    auto* timer = expected_timer(guid);
    if (!timer) return;
    rewind(*timer);
    timer->duration = duration;
}

void scp_dismiss_timer_by_guid(const TimerGuid& guid)
{
    auto& timers = registry().registered_timers;
    // The pointer leads into the vector's own storage, so its distance from data() is the index to
    // erase.
    if (const auto* timer = expected_timer(guid)) timers.erase(timers.begin() + (timer - timers.data()));
}

void scp_dismiss_timers_by_object_id(Target owner)
{
    std::erase_if(registry().registered_timers, [&](const auto& timer) { return timer.callback.target == owner; });
}

void dismiss_all_timers()
{
    registry().registered_timers.clear();
}

bool scp_timer_exists(const TimerGuid& guid)
{
    return registry().find(guid) != nullptr;
}

Seconds scp_timer_get_current_time_left(const TimerGuid& guid)
{
    const auto* timer = registry().find(guid);
    // A timer that runs on past its end can have a negative time left too, so scp_timer_exists is
    // the sure test for a missing one.
    if (!timer) return -1s;

    // Whole microseconds, so that a tick never sees 58.9999999 s where 59 are meant.
    return Seconds(std::round((timer->duration - timer->elapsed).count() * 1e6) / 1e6);
}

TimerGuid timer_that_called()
{
    return registry()._timers_timer_that_called;
}

void scp_timer(double count, double step, Object& owner, int event, std::function<void(double)> show,
               std::function<bool()> is_paused)
{
    // Asked once per step. A paused step changes and shows nothing but still schedules the next,
    // so counting resumes at the first step that finds the pause over.
    const bool paused = is_paused && is_paused();
    if (!paused) count -= step;
    if (!paused && show) owner.after(Frames{1}, [=] { show(count); }).in_group(countdown_group);
    // Copies the count already reduced, while the owner is held by reference; that works because
    // the delayed calls go with their owner. From 2 with step 1, it shows 1 at once and 0 a second
    // later, and then the event runs instead of another step.
    const auto again = [=, &owner] { scp_timer(count, step, owner, event, show, is_paused); };
    (paused || count > 0 ? owner.after(Seconds(step), again) : owner.event_after(Frames{1}, event))
        .in_group(countdown_group);
}

void scp_up_timer(double value, double step, Object& owner, int event, std::function<void(double)> show, double limit,
                  std::function<bool()> is_paused)
{
    const bool paused = is_paused && is_paused();
    if (!paused) value += step;
    if (!paused && show) owner.after(Frames{1}, [=] { show(value); }).in_group(count_up_group);
    const auto again = [=, &owner] { scp_up_timer(value, step, owner, event, show, limit, is_paused); };
    // From 0 with step 1 and limit 3, it shows 1 at once, 2 after one second and 3 after two, and
    // then runs the event. The value is not clamped: step 2 would show 4.
    const bool goes_on = paused || value < limit;
    (goes_on ? owner.after(Seconds(step), again) : owner.event_after(Frames{1}, event)).in_group(count_up_group);
}

} // namespace wb
