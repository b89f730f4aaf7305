/*
 * Drives the timers and the counters on an empty stage and reads the events they send to a
 * Listener. Time passes only through the Driver, in steps of a thirtieth of a second, so ticks can
 * be checked to the exact frame.
 */
#include "core/timers.hpp"

#include "support/stage.hpp"

namespace wb {
namespace {

constexpr int ticked = 1;
constexpr int ended = 2;

class Timers : public testing::Test {
protected:
    // The stage comes first, as the Listener is created on it.
    Driver drive{empty_stage()};
    Ref<Listener> owner = create<Listener>();
};

TEST_F(Timers, TickEverySecondAndStandStillWhilePaused)
{
    const TimerGuid timer = scp_register_timer(3s, owner, ticked, {.notify_on_ticks = true, .finish_event = ended});
    // 45 steps are 1.5 seconds, one tick of three. With 44 more the count is 89, one short of the
    // end; the ninetieth brings the last tick and then the finish event.
    drive.step(45);
    scp_pause_timer(timer);
    drive.wait(10s);
    EXPECT_EQ(scp_timer_get_current_time_left(timer), 1.5s);
    scp_resume_timer(timer);
    drive.step(44);
    EXPECT_EQ(owner->events, (std::vector{ticked, ticked}));
    drive.step();
    EXPECT_EQ(owner->events, (std::vector{ticked, ticked, ticked, ended}));
    EXPECT_EQ(timer_that_called(), timer);
    // A timer that has dismissed itself reads -1.
    EXPECT_EQ(scp_timer_get_current_time_left(timer), -1s);
}

TEST_F(Timers, OneThatStaysEndsOnceUntilRestarted)
{
    const TimerGuid timer = scp_register_timer(1s, owner, ended, {.autodismiss = false});
    drive.wait(3s);
    EXPECT_EQ(owner->events.size(), 1U);
    EXPECT_TRUE(scp_restart_timer(timer));
    // After the restart the new length counts: nothing at 1.5 seconds, the second end by 2.5.
    scp_change_timer_duration(timer, 2s);
    drive.wait(1.5s);
    EXPECT_EQ(owner->events.size(), 1U);
    drive.wait(1s);
    EXPECT_EQ(owner->events.size(), 2U);
}

TEST_F(Timers, OneWithoutAFinishEventTicksOnBelowZero)
{
    const TimerGuid timer = scp_register_timer(1s, owner, ticked, {.notify_on_ticks = true, .autodismiss = false});
    drive.wait(3s);
    EXPECT_EQ(owner->events.size(), 3U);
    // 1 - 3 = -2, so a negative time does not by itself mean that the timer is gone.
    EXPECT_EQ(scp_timer_get_current_time_left(timer), -2s);
}

TEST_F(Timers, CountersShowEachValueAndStopWithTheirGroup)
{
    std::vector<double> shown;
    const auto show = [&](double value) { shown.push_back(value); };
    scp_timer(3, 1, *owner, ended, show);
    drive.wait(2.2s);
    // Three values fit into 2.2 seconds because the first is shown at once.
    EXPECT_EQ(shown, (std::vector{2.0, 1.0, 0.0}));

    shown.clear();
    bool paused = false;
    scp_up_timer(0, 1, *owner, ended, show, 4, [&] { return paused; });
    drive.wait(1.5s);
    paused = true;
    drive.wait(5s);
    // Cancelled while paused, so lifting the pause must not bring back 3 and 4. No event follows
    // either; the single one comes from the countdown.
    cancel_group(count_up_group);
    paused = false;
    drive.wait(5s);
    EXPECT_EQ(shown, (std::vector{1.0, 2.0}));
    EXPECT_EQ(owner->events, std::vector{ended});
}

} // namespace
} // namespace wb
