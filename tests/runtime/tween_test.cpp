/*
 * Advances a driver frame by frame and checks the values that tweens write into an instance's
 * fields, when they end and when they call back. A test sets up a tween by chained calls, steps,
 * then reads the field. Ambient tweens differ in moving together on shared steps several frames
 * apart.
 */
#include "support/stage.hpp"

namespace wb {
namespace {

class Tweening : public testing::Test {
protected:
    Driver drive{empty_stage()};
    // Must come after the driver: members are built in order, and create needs a game.
    Ref<Listener> thing = create<Listener>();
};

TEST_F(Tweening, EveryEaseIsContinuousAndEndsExactlyOnTime)
{
    // An ease numbered after damp_out_bounce would not be reached.
    for (int number = 0; number <= static_cast<int>(Ease::damp_out_bounce); ++number) {
        const auto ease = static_cast<Ease>(number);
        for (double t = 0; t < 1; t += 0.001) ASSERT_NEAR(eased(ease, t), eased(ease, t + 0.001), 0.05) << number;

        // 0.3 s is nine frames: still playing after eight, and exactly at its target after the
        // ninth.
        const Tween tween = thing->tween(thing->x).from(0.7).to(0.1).over(0.3s).ease(ease);
        drive.step(8);
        EXPECT_TRUE(tween.playing());
        drive.step();
        EXPECT_FALSE(tween.playing());
        EXPECT_EQ(thing->x, 0.1) << number;
    }
}

TEST_F(Tweening, PlayModesFollowTheirPaths)
{
    // Two frames from 0 to 10 make 5 a frame. A loop shows its start in the frame where it would
    // reach 10.
    const std::pair<Play, std::vector<double>> paths[] = {{Play::once, {5, 10, 10, 10, 10}},
                                                          {Play::there_and_back, {5, 10, 5, 0, 0}},
                                                          {Play::loop, {5, 0, 5, 0, 5}},
                                                          {Play::patrol, {5, 10, 5, 0, 5}}};
    for (const auto& [mode, path] : paths) {
        thing->tween(thing->x).from(0).to(10).over(Frames{2}).play(mode);
        for (const double expected : path) {
            drive.step();
            EXPECT_NEAR(thing->x, expected, 1e-6) << static_cast<int>(mode);
        }
        thing->stop_tweens();
    }
}

TEST_F(Tweening, WaitsPausesAndFinishes)
{
    int ends = 0;
    // Two of the three frames are delay, so a quarter of the way from 1 to 3 is done: 1.5. The
    // second finish must not call back again.
    const Tween tween = thing->tween_scale().to(3).over(Frames{4}).delay(Frames{2}).then([&] { ++ends; });
    drive.step(3);
    tween.pause();
    drive.step(9);
    EXPECT_NEAR(thing->image_yscale, 1.5, 1e-6);
    tween.finish();
    tween.finish();
    EXPECT_EQ(thing->image_xscale, 3);
    EXPECT_EQ(ends, 1);
}

TEST_F(Tweening, AmbientAnimationsMoveTogetherInFewStepsAndEndOnTheFirstStepAfterTheirTime)
{
    const Ref<Listener> other = create<Listener>();
    drive.step(5); // So that they start out of step with the ambient frames.
    int ends = 0;
    thing->tween(thing->x).from(0).to(60).over(Frames{12}).ambient().then([&] { ++ends; });
    drive.step();
    other->tween(other->y).from(0).to(10).over(1s).play(Play::patrol).ambient();
    std::vector<double> path;
    int moves = 0;
    for (int frame = 0; frame < 8; ++frame) {
        const double x = thing->x;
        const double y = other->y;
        drive.step();
        EXPECT_EQ(thing->x != x, other->y != y) << "on frame " << frame << " one moved alone";
        moves += thing->x != x;
        path.push_back(thing->x);
    }
    EXPECT_EQ(moves, 2) << "in 8 frames";
    EXPECT_TRUE(std::ranges::is_sorted(path));
    // Its twelfth frame falls between the steps, where its last jump would change a picture at rest.
    ASSERT_NE(frames_to_ambient_step(), 3);
    // One step and the eight of the loop have already passed.
    int frames = 9;
    while (ends == 0 && frames < 16) {
        const double x = thing->x;
        drive.step();
        ++frames;
        EXPECT_TRUE(thing->x == x || since_ambient_step() == 0s) << "it moved between the steps on frame " << frames;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(thing->x, 60);
    EXPECT_EQ(since_ambient_step(), 0s) << "it ended between the steps";
    EXPECT_GT(frames, 12) << "on the first step after its twelfth frame";
    EXPECT_LE(frames, 15);
}

TEST_F(Tweening, TheLaterTweenTakesTheFieldAndTheEarlierStillCallsBack)
{
    thing->tween(thing->x).to(100).over(1s).then([this] { thing->destroy(); });
    drive.step(3);
    // Reaches -5 in three frames. The first tween no longer writes x, but its callback still comes
    // after 3 + 20 + 7 = 30 frames, one second.
    thing->tween(thing->x).to(-5).over(0.1s);
    drive.step(20);
    EXPECT_EQ(thing->x, -5);
    drive.step(7);
    EXPECT_FALSE(thing);
}

} // namespace
} // namespace wb
