#include "core/globals.hpp"
#include "screens/login/gui_profile_terminal.hpp"
#include "screens/settings/btn_sound.hpp"
#include "screens/tutorial/gui_prologue.hpp"
#include "support/front_door.hpp"

#include <gtest/gtest.h>

namespace wb {
namespace {

TEST(FrontDoorSound, LiesInFrontAndHasItsPlaceToItself)
{
    Driver drive;
    reach_front_door(drive);
    drive.wait(3s);
    drive.shot("front_door_sound.png");
    const btn_sound& sound = the<btn_sound>();
    EXPECT_LT(sound.depth, the<gui_profile_terminal>().depth);
    for (const btn_parent* other : all<btn_parent>())
        EXPECT_TRUE(other == &sound || !other->bounds().overlaps(sound.bounds()));
    drive.tap<btn_sound>();
    EXPECT_FALSE(global().fx);
}

// The switch holds the front door and the options file; a learner's own settings take over at her login, and one who
// never chose has the sound on.
TEST(FrontDoorSound, HoldsUntilTheLoginOfALearnerWithSettingsOfHerOwn)
{
    Driver drive;
    reach_front_door(drive);
    drive.wait(1.5s);
    drive.tap<btn_sound>();
    EXPECT_FALSE(global().music || global().fx);

    drive.restart();
    reach_front_door(drive);
    drive.until_text("New town");
    drive.wait(1s);
    EXPECT_FALSE(global().music || global().fx) << "the options file keeps it";
    drive.tap_text("New town");
    drive.until<gui_prologue>();
    drive.wait(20s);
    EXPECT_TRUE(global().music && global().fx);
}

} // namespace
} // namespace wb
