/*
 * Drives the opening story on a town stage with taps and waits, and checks where each route
 * through it leads. The fixture opens the story and can carry it through the placement game up to
 * the profile window; from there or earlier the tests branch off to a skip, a damaged package, a
 * log-out or a placement game that vanishes. A route is judged mainly by whether the starting
 * funds window appears and whether global().prologue_mode is cleared. Some tests set ui_state or
 * unskipable right after opening, to begin at a later slide or to get the other ending.
 */
#include "screens/tutorial/gui_prologue.hpp"

#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/xml/xml.hpp"
#include "minigames/evaluation/gui_mg_0.hpp"
#include "minigames/evaluation/gui_progress_overlay.hpp"
#include "player/_player.hpp"
#include "player/fwd.hpp"
#include "screens/social/fwd.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/cards.hpp"
#include "support/learner.hpp"
#include "support/placement.hpp"
#include "town/interaction/fwd.hpp"
#include "town/objects/p_building.hpp"
#include "town/objects/town_taps.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

namespace wb {
namespace {

// A bare position rather than a button looked up by type, so it can be tapped even when no story
// is open, as the log-out test does.
constexpr Vec2 next_button{1112, 636};

class Prologue : public TownTest {
protected:
    Ref<gui_prologue> open() { return create<gui_prologue>(screen_centre.x, 300, layer_gui_elements); }

    void read_on(std::string_view words)
    {
        drive.until_text(words);
        drive.wait(1s);
        drive.tap(next_button);
    }

    // Leaves the profile window open. The story stands still behind it until the calling test
    // destroys it.
    void play_up_to_the_names()
    {
        read_on("Professor Pip");
        read_on("It has a secret");
        begin_placement(drive);
        play_placement(drive, "www");
        play_cards(drive);
        // The town stays hidden while the story runs. The second pair of parentheses keeps the
        // comma between the template arguments from splitting the macro's argument.
        EXPECT_FALSE((first<p_building>()->visible || exists<p_context_box_button, gui_tax_button>()));
        read_on("Well done");
        drive.until<gui_player_profile>();
    }
};

TEST_F(Prologue, EachTapTurnsOneSlideAndNoneCountsWhileItStandsAside)
{
    const auto prologue = open();
    // A tap straight after opening must not cost a slide: play_up_to_the_names() still waits for
    // the first slide's words.
    drive.tap(screen_centre);
    play_up_to_the_names();
    drive.wait(1s);
    // This tap lands while the profile window is open, so two seconds later the state must still
    // be new_mayor.
    drive.tap({40, 400});
    drive.wait(2s);
    EXPECT_EQ(prologue->ui_state, gui_prologue::new_mayor);

    destroy_all<gui_player_profile>();
    read_on("key to your town, Mia");
    read_on("Welcome home");
    drive.until<gui_startingfund>();
    EXPECT_TRUE(first<p_building>()->visible);
    EXPECT_FALSE(global().prologue_mode);
    // Exact counts catch both a slide that was passed over and one that was reported twice. The
    // event's name is joined from prefix and step, as in ShowFirstPrologue_3_MG0Finish.
    for (const std::string step : {"_1", "_2", "_3_MG0Finish", "_4", "_5", "FinishedZavu"})
        EXPECT_EQ(times_reported("ShowFirstPrologue" + step), 1) << step;
    EXPECT_EQ(times_reported("ShowFirstPrologue_6"), 0);
    EXPECT_EQ(times_reported("MG0Enter"), 1);
}

// Zavu's page stands over the town: the tap that turns it turns only the page, and the starting funds come over a town
// where nothing was chosen.
TEST_F(Prologue, TheTapOnTheLastPageIsNoTapOnTheTownBeneath)
{
    open()->ui_state = gui_prologue::town;
    drive.until_text("Welcome home");
    drive.wait(1s);
    const Vec2 town_hall = screen_centre + Vec2{0, -60};
    // Makes sure that something selectable lies under the point. On bare ground the test would
    // pass without proving anything.
    ASSERT_TRUE(town_object_at(interface_to_town(town_hall)));
    drive.tap(town_hall);
    drive.until<gui_startingfund>();
    drive.wait(1s);
    EXPECT_FALSE(the<_buildings_controller>().cur_selected);
    EXPECT_FALSE(drive.shows("Town Hall"));
}

TEST_F(Prologue, TheSignInPanelsVersionEndsWithTheAnimation)
{
    open()->unskipable = true;
    play_up_to_the_names();
    destroy_all<gui_player_profile>();
    read_on("key to your town");
    // No further tap is made after the key slide: in this version the funds have to come without
    // one.
    drive.until<gui_startingfund>();
}

TEST_F(Prologue, ASkipLeavesTheFundsToThePlacementGame)
{
    open();
    read_on("Professor Pip");
    drive.wait(2.5s);
    drive.tap_text("Skip");
    drive.gone<gui_prologue>();
    drive.wait(2s);
    EXPECT_EQ(times_reported("ShowPrologueFirstSkip_2"), 1);
    EXPECT_TRUE(the<gui_mg_0>().call_from_prolog_skip);
    EXPECT_FALSE(exists<gui_startingfund>());

    // The story's end is skipped, its funds are not: they follow the placement game's cards.
    begin_placement(drive);
    play_placement(drive, "www");
    drive.until<gui_progress_overlay>();
    drive.wait(2s);
    // The skipped route has a yes button to answer between placement and cards, a step that
    // play_up_to_the_names() does not need.
    drive.tap<gui_yes_text_top>();
    play_cards(drive);
    drive.until<gui_startingfund>();
}

TEST_F(Prologue, AnUnverifiedPackageIsReportedAndLoadedAgain)
{
    xmlSetData(xmlFromFile("versions.xml"), "root.R1.packages.prologue.verified", 0);
    const auto prologue = open();
    drive.until_text("data is missing");
    drive.wait(1.5s);
    drive.tap<btn_gui_yes>();
    drive.until_text("Professor Pip");
    EXPECT_EQ(prologue->ui_state, gui_prologue::island);
}

TEST_F(Prologue, APackageThatCannotBeMendedEndsTheWaitWithAnError)
{
    // Called again after each tap and on each poll below, so that a reload that marks the package
    // as verified is undone before the story can use it.
    const auto damage = [] { xmlSetData(xmlFromFile("versions.xml"), "root.R1.packages.prologue.verified", 0); };
    damage();
    const auto prologue = open();
    for (const Vec2 place : {screen_centre, next_button, Vec2{40, 400}}) {
        drive.tap(place);
        damage();
    }
    drive.until_text("data is missing");
    drive.wait(1.5s);
    drive.tap<btn_gui_yes>();
    drive.until(
        [&] {
            damage();
            return drive.shows("could not be unpacked");
        },
        "the error");
    drive.wait(1.5s);
    EXPECT_EQ(prologue->ui_state, gui_prologue::island);
    EXPECT_EQ(times_reported("ShowFirstPrologue_1"), 0);
    // Declining another attempt ends the story, but the learner still gets her funds and leaves
    // prologue mode.
    drive.tap<btn_gui_no>();
    drive.gone<gui_prologue>();
    drive.until<gui_startingfund>();
    EXPECT_FALSE(global().prologue_mode);
}

// The story is the learner's own: it goes with her when she leaves, and the next learner is offered none of its gifts.
TEST_F(Prologue, ItGoesWithTheLearnerWhoLeaves)
{
    // The second slide is the last page, from which one tap would bring the funds, so a story that
    // outlived the log-out would show itself in the taps below.
    for (const gui_prologue::Slide slide : {gui_prologue::building_day, gui_prologue::town}) {
        open()->ui_state = slide;
        drive.wait(2s);
        log_out(drive);
        drive.wait(2s);
        EXPECT_FALSE(exists<gui_prologue>()) << slide;
        EXPECT_FALSE(global().prologue_mode) << slide;

        start_in_town(drive, {.mayor = "Bo"});
        for (int tap = 0; tap < 3; ++tap) {
            drive.tap(next_button);
            drive.wait(1s);
        }
        EXPECT_FALSE(exists<gui_startingfund>()) << slide;
        EXPECT_FALSE(exists<gui_prologue>()) << slide;
    }
}

TEST_F(Prologue, ItEndsWhenThePlacementGameCannotBePlayed)
{
    open();
    read_on("Professor Pip");
    read_on("It has a secret");
    // The story must notice that the game is gone instead of waiting for a result that cannot
    // come.
    drive.until<gui_mg_0>()->destroy();
    drive.until<gui_startingfund>();
}

} // namespace
} // namespace wb
