/*
 * Runs the guided tour of the town slide by slide and checks its stars, its ending, where Zavu
 * stands and what stays hidden or untouchable beneath it. Every slide is handled alike: wait until
 * can_progress, pause, tap the arrow, wait for the next slide, until the finishing label shows.
 * That label depends on first_run, which a test must set to match the tour it starts. A first tour
 * asks before it begins and deals cards at its end; a later one does neither.
 */
#include "screens/tutorial/gui_tutorial.hpp"

#include "accounts/account_record.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/tutorial/guides/_girls.hpp"
#include "screens/tutorial/p_gui_ribbon_confirm.hpp"
#include "support/learner.hpp"
#include "town/interaction/hud/gui_tax_button.hpp"
#include "town/interaction/hud/tax_ribbon.hpp"
#include "town/objects/p_building.hpp"
#include "town/objects/town_taps.hpp"
#include "ui/buttons/answer_buttons.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace wb {
namespace {

class IntroTour : public TownTest {
protected:
    // Stops at the finishing label or after eight slides, so a tour that does not end cannot hold
    // the test for ever. As the loop can also run out, the caller still has to look for the label.
    void tap_arrow_until_the_end()
    {
        for (int slide = 0; slide < 8 && !drive.shows(localizedString(finish_label())); ++slide) {
            // The cover is asked for first, since the tour may not have created it yet; a tap
            // before can_progress would be too early.
            drive.until([] { return exists<gui_tutorial_bg>() && the<gui_tutorial_bg>().can_progress; }, "the arrow",
                        10s);
            drive.wait(0.3s);
            drive.tap(Vec2{640, 500});
            drive.wait(2.5s);
        }
    }

    std::string_view finish_label() const { return first_run ? "tutorial_collect" : "end_tutorial"; }

    bool first_run = true;
};

TEST_F(IntroTour, TheFirstTourDealsItsCardsAndALaterOneEndsWithoutThem)
{
    // The wish for the tour stands both in the account and on the player. Both are set here, and
    // both must be cleared once the cards are dealt.
    change_current_account([](AccountRecord& record) { record.prompts.bPlayTutorial = true; });
    the<_player>().b_current_play_tutorial = true;
    drive.wait(1s);
    scp_delayed_context(context_action::intro_tutorial);
    drive.until<p_gui_ribbon_confirm>(5s);
    drive.wait(1.5s);
    drive.shot("intro_question.png");
    drive.tap(Vec2{764, 505}); // Yes.
    drive.wait(2.5s);
    // The stars go from 1 on the first slide to 5 at the finish.
    EXPECT_EQ(the<gui_tutorial_bg>().star_fill, 1);
    drive.shot("intro_slide_1.png");
    tap_arrow_until_the_end();
    drive.until_text(localizedString("tutorial_collect"), 5s);
    drive.wait(1s);
    drive.shot("intro_finish.png");
    EXPECT_EQ(the<gui_tutorial_bg>().star_fill, 5);
    drive.tap_text(localizedString("tutorial_collect"));
    drive.gone<gui_tutorial_bg>(5s);
    // The cards are awaited after the cover has gone, as they follow the tour and do not lie over
    // it.
    drive.until<gui_card_reward>(10s);
    EXPECT_FALSE(current_account().prompts.bPlayTutorial);
    EXPECT_FALSE(the<_player>().b_current_play_tutorial);

    // The account lives on through the restart with its flag cleared, and that makes the next tour
    // a later one.
    drive.restart();
    reach_town(drive);
    drive.wait(2s);
    // Without this the loop would look for the first tour's label and go on tapping past the end.
    first_run = false;
    scp_delayed_context(context_action::intro_tutorial);
    drive.until<gui_tutorial_bg>(5s);
    EXPECT_FALSE(exists<p_gui_ribbon_confirm>());
    tap_arrow_until_the_end();
    drive.until_text(localizedString("end_tutorial"), 5s);
    drive.wait(1s);
    drive.shot("intro_replay_finish.png");
    drive.tap_text(localizedString("end_tutorial"));
    drive.gone<gui_tutorial_bg>(5s);
    // Time for cards to turn up, were any to be dealt; checking at once would pass too easily.
    drive.wait(3s);
    EXPECT_FALSE(exists<gui_card_reward>());
}

// The row's buttons at the foot of the screen are what the last holes show, so Zavu's text box and her picture must
// not stand over them. Her box stays on the screen, clear of the arrow that moves the tour on.
TEST_F(IntroTour, ZavuStepsAsideFromTheHolesAtTheFootOfTheScreen)
{
    first_run = false;
    drive.wait(1s);
    scp_delayed_context(context_action::intro_tutorial);
    int holes_at_the_foot = 0;
    // The arrow is tapped before anything is measured, so the slide that stands at the start is
    // left out and the finishing one is measured too.
    for (int slide = 0; slide < 8 && !drive.shows(localizedString(finish_label())); ++slide) {
        drive.until([] { return exists<gui_tutorial_bg>() && the<gui_tutorial_bg>().can_progress; }, "the arrow", 10s);
        drive.wait(0.3s);
        drive.tap(Vec2{640, 500});
        drive.wait(2.5s);
        const auto& cover = the<gui_tutorial_bg>();
        const Rect box = the<obj_zavu>().box_area();
        EXPECT_LE(box.bottom(), screen_height) << cover.slide_title << ": the text box runs off the screen";
        const std::optional<Rect> her = the<obj_zavu>().figure_area();
        // The figure's area may be empty, and the lines below read it, so the test stops here if
        // it is.
        ASSERT_TRUE(her.has_value());
        EXPECT_FALSE(box.overlaps(*her)) << cover.slide_title << ": Zavu stands on her text box";
        for (const btn_parent* button : all<btn_parent>()) {
            // Hidden buttons and those that take no click may lie under the box.
            if (button->can_click && button->visible) {
                EXPECT_FALSE(box.overlaps(button->bounds())) << cover.slide_title << ": the text box covers a button";
            }
        }
        // Slides without a hole, or with one in the upper half of the screen, have passed the
        // checks above and need no more.
        if (!cover.has_hole || cover.hole.y < screen_height / 2) continue;
        ++holes_at_the_foot;
        // The hole swings between these radii; Zavu's picture is about 180 px wide.
        constexpr double resting = 105, widest = 157.5, half_figure = 90;
        const auto& zavu = the<obj_zavu>();
        // The distance from the hole's centre to the nearer edge of the box, with box_x_pos as the
        // box's middle. A box at 400 that is 300 wide and a hole at 700 give 300 - 150 = 150, more
        // than the resting 105.
        const double box_from_hole = std::abs(zavu.box_x_pos - cover.hole.x) - zavu.box_w / 2;
        EXPECT_GT(box_from_hole, resting) << cover.slide_title << ": the text box reaches into the hole";
        // The picture must clear the hole even at its widest. With Zavu at 300 and the hole at
        // 600, 300 - 90 = 210 is left, more than 157.5.
        EXPECT_GT(std::abs(zavu.x + zavu.zavu_x - cover.hole.x) - half_figure, widest)
            << cover.slide_title << ": Zavu stands in the hole";
    }
    // Both holes must have been met, or the two checks above ran too seldom to mean anything.
    EXPECT_EQ(holes_at_the_foot, 2);
}

// Taxes that wait keep their ribbon out of sight while the tour dims the town: dimmed, its "Collect" stood between
// each slide's title and its cards. It stands again once the tour has gone.
TEST_F(IntroTour, TheTaxRibbonWaitsUntilTheTourHasGone)
{
    first_run = false;
    drive.wait(1s);
    show_tax_ribbon();
    drive.wait(2s);
    // The label has to be seen before the tour, or its absence during the tour would prove
    // nothing.
    ASSERT_TRUE(drive.shows(localizedString("text_collect"))) << drive.dump();
    scp_delayed_context(context_action::intro_tutorial);
    drive.until<gui_tutorial_bg>();
    for (int slide = 0; slide < 8 && !drive.shows(localizedString(finish_label())); ++slide) {
        drive.until([] { return exists<gui_tutorial_bg>() && the<gui_tutorial_bg>().can_progress; }, "the arrow", 10s);
        // The ribbon is hidden and not destroyed: its object stays while its label is out of
        // sight.
        EXPECT_TRUE(exists<gui_tax_button>()) << "the taxes still wait";
        EXPECT_FALSE(drive.shows(localizedString("text_collect"))) << the<gui_tutorial_bg>().slide_title;
        drive.wait(0.3s);
        drive.tap(Vec2{640, 500});
        drive.wait(2.5s);
    }
    drive.tap_text(localizedString(finish_label()));
    drive.gone<gui_tutorial_bg>(10s);
    drive.wait(1s);
    EXPECT_TRUE(drive.shows(localizedString("text_collect"))) << drive.dump();
}

// Only the arrow moves the tour on. A tap beside it, on a building under the dark backdrop, chooses nothing: the
// building's row would stand where the tour's last holes show the town's own buttons.
TEST_F(IntroTour, ATapBesideTheArrowChoosesNoBuildingUnderTheBackdrop)
{
    first_run = false;
    drive.wait(1s);
    scp_delayed_context(context_action::intro_tutorial);
    drive.until([] { return exists<gui_tutorial_bg>() && the<gui_tutorial_bg>().can_progress; }, "the arrow", 10s);
    drive.wait(0.3s);
    // Moves the tour on to a slide with the arrow working, and the buildings are tapped during the
    // one that follows.
    drive.tap(Vec2{640, 500});
    drive.wait(2.5s);
    int buildings_tapped = 0;
    for (p_building* building : all<p_building>()) {
        const Vec2 place = town_to_interface(building->bounds().centre());
        // Keeps to a band in the middle of the screen and at least 120 to either side of x 640,
        // where the arrow is tapped: a building at 700 is left out, one at 770 is tried.
        if (!building->visible || place.y < 260 || place.y > 440 || std::abs(place.x - 640) < 120) continue;
        // Something else may lie over the building's centre and would take the tap in its place,
        // so such buildings are passed over.
        if (town_object_at(interface_to_town(place)) != building) continue;
        drive.tap(place);
        drive.wait(1s);
        ++buildings_tapped;
        // Checked after each tap, so a building chosen by one tap cannot be hidden by the next.
        EXPECT_FALSE(the<_buildings_controller>().cur_selected) << building->bounds().centre().x;
    }
    // The filters above could leave no building at all, and the loop would then pass untested.
    EXPECT_GT(buildings_tapped, 0);
    EXPECT_TRUE(exists<gui_tutorial_bg>());
}

} // namespace
} // namespace wb
