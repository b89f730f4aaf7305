/*
 * Plays the guided building of a first house in a town, by taps, presses and waits, and checks
 * what the game holds afterwards: the awaited step, the buildings, the camera lock, the open menus
 * and the reports sent. The fixture's reach waits for a step, follow also taps where the spotlight
 * points, and build_house strings four follows together. Two tests write tut_state and run the
 * advance event to jump over steps. Where one test runs the tutorial several times, it destroys
 * the old one before the next round starts.
 */
#include "screens/tutorial/gui_gameplay_tutorial.hpp"

#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "minigames/fwd.hpp"
#include "player/_player.hpp"
#include "player/fwd.hpp"
#include "rewards/notifications/p_notification_button.hpp"
#include "rewards/rewards.hpp"
#include "screens/tutorial/gui_gm_tutorial_confirm.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/cards.hpp"
#include "support/learner.hpp"
#include "town/catalogue.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/gui_tax_button.hpp"
#include "town/interaction/row/default_buttons.hpp"
#include "town/interaction/row/object_buttons.hpp"
#include "town/objects/p_building.hpp"
#include "town/tools/builder/_builder.hpp"

namespace wb {
namespace {

class GameplayTutorial : public TownTest {
protected:
    // It waits without tapping, so a test can look at a step, or break the tutorial off there,
    // before the step is answered.
    void reach(TutorialStep step, Seconds limit = Driver::default_limit)
    {
        drive.until([step] { return tutorial_awaits(step); }, "step " + std::to_string(step), limit);
    }

    /// Taps wherever the tutorial points, as a child would.
    void follow(TutorialStep step)
    {
        reach(step);
        // The step can be awaited before its spotlight is set, and value() throws on an empty
        // optional, so both are waited for.
        drive.until([] { return the<gui_gameplay_tutorial>().spotlight.has_value(); }, "the spotlight");
        drive.wait(1s);
        // The spot is read after the pause, so the tap goes where the tutorial points by then. The
        // hand wins over the centre when the spotlight has one.
        const Spotlight spot = the<gui_gameplay_tutorial>().spotlight.value();
        drive.tap(spot.hand.value_or(spot.centre));
        drive.wait(0.2s);
    }

    // Ends with the tap on confirm_building and does not wait for what follows. A caller that
    // needs the house under way goes on with reach or follow of finish_now.
    void build_house()
    {
        for (const TutorialStep step : {tutorial_step::build, tutorial_step::pick_card, tutorial_step::place_building,
                                        tutorial_step::confirm_building})
            follow(step);
    }

    // Needs the level-up step to be next. The tap at a fixed place has no button to wait for, so
    // the guide's text and a pause must come first; the tap on learn then has to end the tutorial.
    void go_on_from_the_level_up()
    {
        follow(tutorial_step::level_up);
        play_cards(drive);
        drive.until_text("What a lovely house");
        drive.wait(1.5s);
        drive.tap({842, 636});
        follow(tutorial_step::learn);
        drive.gone<gui_gameplay_tutorial>();
    }
};

TEST_F(GameplayTutorial, FollowingTheSpotlightBuildsAHouseAndLeadsToTheGames)
{
    // Two notifications are raised first, so the spotlight must lead through the steps with them
    // about.
    raise_notification("tax");
    raise_notification("namehint");
    drive.wait(4s);
    // Counted before the tutorial starts, so that the house it adds shows as exactly one more at
    // the end.
    const int objects = count<p_building>();
    start_gameplay_tutorial();
    build_house();
    drive.wait(1s);
    // The same step is awaited three times over: each tap must bring it back or, after the third,
    // lead to the level-up. The report is still expected once, not three times.
    for (int tap = 0; tap < 3; ++tap) {
        follow(tutorial_step::finish_now);
        drive.wait(1s);
    }
    EXPECT_EQ(times_reported("TutorialSpeedBuildingOK"), 1);
    go_on_from_the_level_up();

    EXPECT_EQ(count<p_building>(), objects + 1);
    EXPECT_EQ(the<_player>().iLevel, 2);
    EXPECT_TRUE(exists<gui_mg_0>());
    // The games are open by now, so the mode must have been switched off by the tutorial's own
    // end.
    EXPECT_FALSE(the<_mgc>().tutorial_mode);
    EXPECT_EQ(times_reported("ShowMGSelectFirst"), 1);
}

// The camera is locked from the start, so a town dragged far aside would leave no grass to build on.
TEST_F(GameplayTutorial, ATownDraggedAsideBeforehandComesBackIntoView)
{
    _room_view_controller& camera = the<_room_view_controller>();
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{2560, 0}, Vec2{0, 1440}, Vec2{2560, 1440}}) {
        // Centre and zoom are written before the apply event runs, so each round starts the
        // tutorial with the view at another corner.
        camera.centre = corner;
        camera.zoom_level = _room_view_controller::zoom_min;
        camera.user_event(_room_view_controller::apply);
        start_gameplay_tutorial();
        build_house();
        // Reaching finish_now is proof enough that the house found a place. The tutorial is then
        // destroyed midway, to make room for the next corner's.
        reach(tutorial_step::finish_now);
        destroy_all<gui_gameplay_tutorial>();
        drive.wait(1s);
    }
}

// A release near the middle of the screen does not count as the first step, so it must not open the build menu
// either: the menu would cover the build button that the tutorial still waits for.
TEST_F(GameplayTutorial, ABuildTapThatDoesNotCountOpensNoMenu)
{
    start_gameplay_tutorial();
    reach(tutorial_step::build);
    drive.wait(1s);
    // A quick second tap in the middle, released in the very frame in which the build button answers the first.
    const Ref<obj_context_build> button = first<obj_context_build>();
    // Taken once, so that move, press and release fall on the same point and count as one tap on
    // the button.
    const Vec2 on_button = button->position();
    drive.move(on_button);
    drive.press(on_button);
    drive.release(on_button);
    drive.press(screen_centre);
    // The loop needs a countdown still running: were it at 1 or less already, no frame would pass
    // and the release would miss the one it is meant for. From 5, falling by one a frame, four
    // steps lead to 1 and the release comes before the fifth.
    ASSERT_GT(button->alarm[btn_parent::dispatch], 1);
    while (button->alarm[btn_parent::dispatch] > 1) drive.step();
    drive.release(screen_centre);
    drive.wait(2s);
    // Compares two truths: the step still waits and the menu is closed, or the step has passed and
    // the menu is open. A mixture of the two fails.
    EXPECT_EQ(tutorial_awaits(tutorial_step::build), the<_builder>().closed) << "the menu and the step go together";
    // It begins by waiting for the build step, so the tutorial must still be there and able to go
    // on after the stray tap.
    build_house();
}

// A mission's "Go" opens the build menu as the tutorial's question is answered: the tutorial needs the town's own row.
TEST_F(GameplayTutorial, ABuildMenuOpenedJustBeforeGivesWay)
{
    // The tutorial starts once almost together with the menu's action, and once when the menu has
    // had two seconds to open.
    for (const Seconds before : {Seconds(0.1s), Seconds(2s)}) {
        run_context_action(context_action::build);
        drive.wait(before);
        start_gameplay_tutorial();
        build_house();
        reach(tutorial_step::finish_now);
        destroy_all<gui_gameplay_tutorial>();
        drive.wait(1s);
    }
}

TEST_F(GameplayTutorial, ItEndsWhenTheLearnerLeaves)
{
    start_gameplay_tutorial();
    follow(tutorial_step::build);
    // Waiting for the second step makes sure that the tutorial is in full course when the learner
    // leaves.
    reach(tutorial_step::pick_card);
    log_out(drive);
    drive.wait(2s);
    EXPECT_FALSE(exists<gui_gameplay_tutorial>());
    EXPECT_FALSE(the<_mgc>().tutorial_mode);
    // The full run reports this once; a tutorial broken off must not send the learner to the
    // games.
    EXPECT_EQ(times_reported("ShowMGSelectFirst"), 0);
}

TEST_F(GameplayTutorial, AYesJustBeforeLeavingStartsNothingAtTheFrontDoor)
{
    create<gui_gm_tutorial_confirm>(640, 260, -152);
    drive.wait(1s);
    drive.tap_text("Yes");
    // No wait stands between the answer and the leaving, so whatever "Yes" sets off later would
    // fall after the town is gone. The two seconds below give it time to show.
    log_out(drive);
    drive.wait(2s);
    EXPECT_FALSE(exists<gui_gameplay_tutorial>());
    EXPECT_FALSE(the<_mgc>().tutorial_mode);
}

TEST_F(GameplayTutorial, ItGoesOnWhenTheBuildersAreFasterThanTheLearner)
{
    start_gameplay_tutorial();
    build_house();
    drive.wait(1s);
    follow(tutorial_step::finish_now);
    // The second tap waits for the speed button to exist, since the spotlight has to lead to it
    // again.
    drive.until<obj_context_speed>();
    follow(tutorial_step::finish_now);
    // One tap fewer than in the full run: the third is left out, and the level-up must come by
    // itself within 30 seconds.
    reach(tutorial_step::level_up, 30s);
    go_on_from_the_level_up();
}

TEST_F(GameplayTutorial, ItGoesOnWhenNothingIsLeftToFinish)
{
    start_gameplay_tutorial();
    reach(tutorial_step::build);
    // No building has been placed, so advancing from the confirmation comes to the finishing step
    // with nothing to finish. The tutorial must pass on to the level-up instead of waiting for a
    // tap.
    the<gui_gameplay_tutorial>().tut_state = tutorial_step::confirm_building;
    perform_event<gui_gameplay_tutorial>(tutorial_event::advance);
    reach(tutorial_step::level_up, 5s);
}

// The last hint starts the taxes again, so that their notification is up by the last step, whose hand points at Learn:
// the notification's own hand and the ribbon over the town hall would call the child elsewhere, from under the dim.
TEST_F(GameplayTutorial, TheLastStepPointsWithOneHandAndHoldsTheTaxRibbonBack)
{
    // Counts the notifications that show a hand of their own; the tutorial's hand is asked for
    // separately.
    const auto hands = [] {
        return std::ranges::count_if(all<p_notification_button>(), &p_notification_button::shows_hand);
    };
    start_gameplay_tutorial();
    reach(tutorial_step::build);
    // Straight to the cards' step, and the camera free as the level-up leaves it.
    the<gui_gameplay_tutorial>().tut_state = tutorial_step::cards;
    perform_event<gui_gameplay_tutorial>(tutorial_event::advance);
    perform_event<_room_view_controller>(_room_view_controller::unlock);
    reach(tutorial_step::last_hint);
    drive.wait(1.5s);
    drive.tap({842, 636});
    reach(tutorial_step::learn);
    // A notification whose tweenX is not zero is taken as the sign that it has come up. Until then
    // a count of no hands would prove nothing.
    drive.until(
        [] {
            return std::ranges::any_of(all<p_notification_button>(),
                                       [](const p_notification_button* button) { return button->tweenX; });
        },
        "the tax notification", 90s);
    drive.until<gui_tax_button>(5s);
    drive.wait(1.5s);
    EXPECT_TRUE(tutorial_hand_shows());
    EXPECT_EQ(hands(), 0);
    const gui_tax_button& ribbon = the<gui_tax_button>();
    // The offset of 116 is in the town's measure, so it is taken off before the point is turned
    // into the interface's, where taps are made.
    drive.tap(town_to_interface(ribbon.position() - Vec2{0, 116}));
    drive.wait(2s);
    EXPECT_FALSE(exists<gui_taxes>()) << "a tap on the hidden ribbon";
    EXPECT_TRUE(tutorial_awaits(tutorial_step::learn));

    destroy_all<gui_gameplay_tutorial>();
    drive.wait(1s);
    // With the tutorial gone the notification shows its hand, so the zero above came from holding
    // it back and not from there being none.
    EXPECT_EQ(hands(), 1);
}

TEST_F(GameplayTutorial, AReplayTakesNoOtherButtonAndCanBeLeft)
{
    replay_gameplay_tutorial();
    reach(tutorial_step::build);
    drive.wait(1s);
    // Neither another button of the row nor the middle of the screen may move the replay on or
    // close it.
    drive.tap<obj_context_edu>();
    drive.tap(screen_centre);
    drive.wait(2s);
    EXPECT_TRUE(tutorial_awaits(tutorial_step::build));

    drive.tap({75, 75});
    drive.gone<gui_gameplay_tutorial>();
    EXPECT_EQ(times_reported("SettingHelpTutorialFinish"), 1);
    // A replay reports its own finish and must not count as a first tutorial.
    EXPECT_EQ(times_reported("ShowFirstTutorialBuild"), 0);
    EXPECT_FALSE(the<_room_view_controller>().lock_);
    // The same button that was refused during the replay has to work now, which shows that the row
    // is free again.
    drive.tap<obj_context_edu>();
    drive.until<gui_mg_0>();
}

TEST_F(GameplayTutorial, TheFirstHouseIsRefusedOnEveryRoadAsInTheBuildMode)
{
    drive.wait(4s);
    start_gameplay_tutorial();
    follow(tutorial_step::build);
    follow(tutorial_step::pick_card);
    reach(tutorial_step::place_building);
    drive.wait(1s);
    int roads = 0;
    for (const p_building* object : all<p_building>()) {
        const Vec2 place = town_to_interface(object->position());
        // Roads outside this part of the screen are skipped.
        if (!is_road_id(object->object_id) || !Rect{300, 150, 800, 290}.contains(place)) continue;
        ++roads;
        drive.tap(place);
        drive.wait(0.3s);
        // Stops at the first road that takes the house: the step would have moved on, and further
        // taps would say nothing about roads.
        ASSERT_TRUE(tutorial_awaits(tutorial_step::place_building))
            << "a house on the road at " << place.x << ", " << place.y;
    }
    // Guards against a loop that found few roads or none and so passed without testing.
    EXPECT_GT(roads, 10);
    // After all the refusals the tutorial's own spot must still be accepted.
    follow(tutorial_step::place_building);
    reach(tutorial_step::confirm_building);
}

TEST_F(GameplayTutorial, DecliningLeadsToThePlacementGame)
{
    create<gui_gm_tutorial_confirm>(640, 260, -152);
    drive.wait(1s);
    // The build button is tapped while the question stands open; the last check shows that this
    // opened no menu.
    drive.tap<obj_context_build>();
    drive.tap_text("No");
    drive.until<gui_mg_0>();
    EXPECT_TRUE(global().tutor_skipped);
    EXPECT_EQ(times_reported("BuildMenuOpen"), 0);
}

} // namespace
} // namespace wb
