/*
 * Checks how logout clears a learner away step by step: the runner has to put the steps in order
 * and survive those that throw, and the registry has to cover all steps. The fake steps write
 * themselves into one shared Tidied, from which the test reads the order.
 */
#include "accounts/logout.hpp"

#include "runtime/state.hpp"
#include "support/stage.hpp"

#include <gmock/gmock.h>

#include <stdexcept>
#include <vector>

namespace wb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// What the steps of one logout did, in the order they did it.
struct Tidied {
    std::vector<LogoutStep> steps;
};

template <LogoutStep step>
void tidy()
{
    state<Tidied>().steps.push_back(step);
}

// Records itself before it throws, so that a failed step still shows in the order.
template <LogoutStep step>
void trip()
{
    state<Tidied>().steps.push_back(step);
    throw std::runtime_error("a dead handle");
}

TEST(LogoutSteps, RunInTheirOrderAndATrippedOneStopsNoneBehindIt)
{
    Driver drive{empty_stage()};
    // Handed over out of order, so the order found below is the runner's own doing. The second and
    // the fourth throw.
    const std::vector<LogoutStepWork> registered{{LogoutStep::menu, tidy<LogoutStep::menu>},
                                                 {LogoutStep::town_save, trip<LogoutStep::town_save>},
                                                 {LogoutStep::player_controller, tidy<LogoutStep::player_controller>},
                                                 {LogoutStep::login, trip<LogoutStep::login>},
                                                 {LogoutStep::settings_report, tidy<LogoutStep::settings_report>}};
    run_logout_steps(registered);
    EXPECT_THAT(state<Tidied>().steps, ElementsAre(LogoutStep::settings_report, LogoutStep::town_save,
                                                   LogoutStep::login, LogoutStep::menu, LogoutStep::player_controller));
    // Each exception becomes a fault of its own instead of leaving run_logout_steps.
    const std::vector<std::string> faults = drive.take_faults();
    ASSERT_EQ(faults.size(), 2U);
    EXPECT_THAT(faults[0], HasSubstr("a dead handle"));
}

// A feature whose registration was lost would leave its part of the learner behind at every logout.
TEST(LogoutSteps, EveryStepHasOneFeatureThatTakesIt)
{
    std::vector<LogoutStep> taken;
    for (const LogoutStepWork& work : registered_logout_steps()) taken.push_back(work.step);
    // Sorted and compared whole, so a step taken twice fails as well as one left out.
    std::ranges::sort(taken);
    std::vector<LogoutStep> every;
    for (int step = 0; step < logout_step_count; ++step) every.push_back(static_cast<LogoutStep>(step));
    EXPECT_EQ(taken, every);
}

} // namespace
} // namespace wb
