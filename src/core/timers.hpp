#pragma once

#include "runtime/ref.hpp"
#include "runtime/time.hpp"

#include <functional>
#include <string>

namespace wb {

/// Names a registered timer; "" names none. An unknown id only costs a line in the log.
using TimerGuid = std::string;

struct TimerOptions {
    bool notify_on_ticks = false; ///< The event runs every whole second, instead of once at the end.
    bool autodismiss = true;      ///< Otherwise the timer stays registered after its end and can be restarted.
    int finish_event = no_event;  ///< For a ticking timer. Without one, a timer that stays ticks on below zero.
};

/// Starts a countdown in real time.
TimerGuid scp_register_timer(Seconds duration, Target owner, int event, const TimerOptions& options = {});

void scp_pause_timer(const TimerGuid& guid);
void scp_resume_timer(const TimerGuid& guid);

/// Counts its whole duration again. False when there is no such timer.
bool scp_restart_timer(const TimerGuid& guid, bool paused = false);

/// Counts the new duration from now; a paused timer stays paused.
void scp_change_timer_duration(const TimerGuid& guid, Seconds duration);

void scp_dismiss_timer_by_guid(const TimerGuid& guid);
void scp_dismiss_timers_by_object_id(Target owner);
void dismiss_all_timers();

bool scp_timer_exists(const TimerGuid& guid);

/// -1 s when there is no such timer.
Seconds scp_timer_get_current_time_left(const TimerGuid& guid);

/// The timer whose event is running, or ran last.
TimerGuid timer_that_called();

// Counters made of delayed calls, which go with their owner or with `cancel_group`.
inline constexpr int countdown_group = 999;
inline constexpr int count_up_group = 998;

/// Takes `step` off the count now and every `step` seconds, showing each new value a frame later. At 0 or less it runs
/// the owner's event: started with 60 and 1, it shows 59 at once and ends after 59 s. It stands still while `is_paused`
/// says so.
void scp_timer(double count, double step, Object& owner, int event, std::function<void(double)> show,
               std::function<bool()> is_paused = {});

/// The same upwards, until `limit` is reached. It stands still while `is_paused` says so.
void scp_up_timer(double value, double step, Object& owner, int event, std::function<void(double)> show, double limit,
                  std::function<bool()> is_paused = {});

} // namespace wb
