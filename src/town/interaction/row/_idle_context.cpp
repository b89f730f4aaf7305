/*
 * Registers three paused timers for each of two button kinds and, on a refresh event, hands them
 * to the buttons now in the row and resumes them. The timers belong to the kind and not to one
 * button, so a button placed later takes up the same ones.
 */
#include "town/interaction/row/_idle_context.hpp"

#include "town/interaction/row/default_buttons.hpp"

namespace wb {
namespace {

constexpr Seconds build_idle = 900s;
constexpr Seconds learn_idle = 1020s;
constexpr Seconds short_idle = 180s;
constexpr Seconds animate_dur = 2s;

TimerGuid paused_timer(Seconds duration, Target owner, int event, const TimerOptions& options)
{
    TimerGuid timer = scp_register_timer(duration, owner, event, options);
    scp_pause_timer(timer);
    return timer;
}

} // namespace

void _idle_context::on_create()
{
    if (!singleton()) register_buttons();
}

// Also the way to start over: has_started falls back to false, so the refresh that found the
// timers gone counts as a first one.
void _idle_context::register_buttons()
{
    btn_register.clear();
    has_started = false;
    scp_register_idle_btn(Target::all<obj_context_build>(), btn_parent::hop, build_idle);
    scp_register_idle_btn(Target::all<obj_context_edu>(), btn_parent::hop, learn_idle);
}

void _idle_context::scp_register_idle_btn(Target buttons, int tick_event, Seconds long_idle)
{
    using Button = p_context_box_button;
    btn_register.push_back(
        {buttons, paused_timer(long_idle, buttons, Button::idle_time_over, {.autodismiss = false}),
         paused_timer(short_idle, buttons, Button::idle_time_over, {.autodismiss = false}),
         paused_timer(animate_dur, buttons, tick_event,
                      {.notify_on_ticks = true, .autodismiss = false, .finish_event = Button::jump_over})});
}

void _idle_context::on_user_event(int event)
{
    if (event != refresh) return;
    if (!scp_timer_exists(btn_register.front().timer_long)) register_buttons(); // All timers were dismissed.
    for (const Record& record : btn_register) {
        for (Object* instance : record.object.instances()) {
            auto& button = static_cast<p_context_box_button&>(*instance);
            // A button on its way out gets no timers; its successor of the same kind does.
            if (button.is_imploding) continue;
            button.timer_l = record.timer_long;
            button.timer_s = record.timer_short;
            button.timer_a = record.timer_animation;
            scp_resume_timer(record.timer_long);
            // The first refresh starts only the long timers; from the second on, the 180-second
            // ones run too.
            if (has_started) scp_resume_timer(record.timer_short);
        }
    }
    has_started = true;
}

} // namespace wb
