/*
 * Plays the build menu from choosing a card to the finished house, and follows the cash at each
 * step. Placing puts a ghost on the ground and takes its price at once; confirming turns ghosts
 * into building sites, while erasing, cancelling or quitting returns the money. The fixture opens
 * the menu before each test, and restart() brings the town back without it, which shows what was
 * saved. Other tests measure labels and bubbles on the screen, or check that taxes and stray taps
 * leave the menu in order.
 */
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/draw_text.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "support/town_hands.hpp"
#include "town/catalogue.hpp"
#include "town/interaction/hud/gui_quick_profile_data.hpp"
#include "town/tools/builder/_builder.hpp"
#include "town/tools/builder/builder_buttons.hpp"
#include "town/tools/builder/building_info.hpp"
#include "town/tools/decorator/_decorator.hpp"
#include "ui/buttons/answer_buttons.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wb {
namespace {

constexpr int house = 2;
constexpr int flats = 3;
constexpr CellIndex meadow{25, 25};
constexpr CellIndex next_meadow{27, 25};

class BuildMenu : public TownTest {
protected:
    // The town has to be settled before the cash is set and the meadow brought into view; the menu
    // opens last, so each test starts inside it with 5000.
    BuildMenu()
    {
        settle_town(drive);
        cash() = 5000;
        look_at(meadow);
        tap_row_button<obj_context_build>(drive);
    }

    // A reference, so that tests can set the cash as well as read it.
    static double& cash() { return the<_player>().iCash; }
    static _builder& menu() { return the<_builder>(); }

    void place_house(CellIndex cell)
    {
        tap_and_wait(drive, card_for(house), 0.3s);
        tap_cell(drive, cell);
    }

    // Looks at the meadow again but leaves the menu closed and the cash as it was loaded.
    void restart()
    {
        drive.restart();
        reach_town(drive);
        settle_town(drive);
        look_at(meadow);
    }
};

TEST_F(BuildMenu, AHouseIsPlacedRefundedBuiltAndFinishedAfterARestart)
{
    drive.shot("builder.png");
    drive.drag(card_for(house)->position(), on_screen(meadow));
    drive.wait(0.5s);
    EXPECT_EQ(cash(), 4500);
    // The house chosen by the drag is still in hand, so a tap alone tries to place another.
    tap_cell(drive, meadow);
    EXPECT_EQ(cash(), 4500) << "the ground is taken";
    tap_cell(drive, next_meadow);
    // Each further house costs 5% of the base price more: 500, then 500 * 1.05 = 525, and the card
    // now offers the third for 550.
    EXPECT_EQ(cash(), 4500 - 525);
    EXPECT_TRUE(drive.shows("$550"));
    drive.shot("builder_placed.png");

    tap_and_wait(drive, menu().erase_btn, 0.5s);
    tap_cell(drive, next_meadow);
    // The second house returns the 525 it cost, not the 550 on the card, and its cell is free
    // again.
    EXPECT_EQ(cash(), 4500);
    EXPECT_FALSE(scp_grid_cell_is_blocked(next_meadow));

    tap_and_wait(drive, menu().confirm_build_button, 2s);
    EXPECT_TRUE(menu().closed);
    EXPECT_TRUE(exists<obj_context_build>());
    drive.shot("builder_site.png");

    restart();
    EXPECT_EQ(cash(), 4500);
    // Asserted, since the lines below dereference the object.
    ASSERT_TRUE(object_at(meadow));
    EXPECT_TRUE(object_at(meadow)->has_running_job());
    drive.until([] { return object_at(meadow)->building_level == 1; }, "the house");
}

TEST_F(BuildMenu, CancellingOrQuittingGivesEverythingBack)
{
    place_house(meadow);
    tap_cell(drive, next_meadow);
    tap_and_wait(drive, menu().cancel_build_button);
    EXPECT_EQ(cash(), 5000);
    EXPECT_FALSE(scp_grid_cell_is_blocked(meadow));
    EXPECT_FALSE(the<_room_view_controller>().v_controls_only);

    tap_row_button<obj_context_build>(drive);
    place_house(meadow);
    EXPECT_EQ(cash(), 4500);
    // Quits with a ghost paid for but not confirmed: the 500 must be back in the loaded game.
    restart();
    EXPECT_EQ(cash(), 5000);
}

TEST_F(BuildMenu, TheTabsLabelsKeepClearOfTheirEndsInEachLanguage)
{
    // "Monumentos" beside its icon had shrunk below its neighbours' size to run to its tab's right end.
    for (const char* language : {"en", "es", "hi"}) {
        scp_set_lang(language);
        // The menu is closed and opened again so that its labels are made and measured in the new
        // language.
        drive.key(Key::back);
        drive.until([] { return !exists<_builder>() || menu().closed; }, "the menu closed");
        drive.wait(1s);
        tap_row_button<obj_context_build>(drive);
        drive.wait(2s);
        EXPECT_THAT(crowded_labels(drive, menu()), testing::IsEmpty()) << language;
    }
    scp_set_lang("en");
}

TEST_F(BuildMenu, RefusesWhatIsLockedOrTooDear)
{
    ASSERT_TRUE(card_for(flats)->i_locked);
    tap_and_wait(drive, card_for(flats), 0.3s);
    EXPECT_FALSE(exists<p_ghost>());

    // One short of the price of 500, so the refusal is tested right at its limit.
    cash() = 499;
    place_house(meadow);
    drive.wait(1.4s);
    EXPECT_TRUE(drive.shows("Sorry!"));
    tap_and_wait(drive, first<btn_gui_yes>());
    EXPECT_TRUE(placed_ghosts().empty());
    cash() = 500;
    // The house stays chosen through the refusal, so tapping the ground is enough once the cash
    // suffices. Exactly the price is accepted and leaves 0.
    tap_cell(drive, meadow);
    EXPECT_EQ(cash(), 0);
}

// Under Telugu's and Burmese's longer words "Needs level" took the card's width and its number a line of its own.
TEST_F(BuildMenu, ALockedCardsNumberStaysWithTheWordBeforeIt)
{
    const JobRecord job = job_record(flats, 0);
    // The check below looks for the player's level, so it would mean nothing if the flats were
    // locked for another reason.
    ASSERT_EQ(job_lock(job), JobLock::player_level);
    for (const char* language : {"en", "te", "my", "bn", "vi"}) {
        scp_set_lang(language);
        for (const double width : {90.0, 130.0, 150.0, 160.0}) {
            const std::vector<std::string> lines = text_lines(job_lock_text(job), {.size = 21, .wrap_width = width});
            ASSERT_FALSE(lines.empty());
            // Fails when the last line is nothing but the number, as in "Needs level" followed by
            // a lone "5".
            EXPECT_NE(lines.back(), string_thousands(job.r_playerlevel)) << language << " at " << width;
        }
    }
}

TEST_F(BuildMenu, ACardOfAHigherLevelCostsEveryJobOnTheWay)
{
    // Level and population are raised first, so that the card of the second level can be chosen.
    set_level(the<_player>(), 20);
    global().g_population = 1000;
    drive.tap<btn_builder_section>(1);
    drive.wait(1s);
    tap_and_wait(drive, card_for(house, 1), 0.3s);
    tap_cell(drive, meadow);
    // The price is the sum of the jobs from the ground up, here those of index 0 and 1.
    EXPECT_EQ(cash(), 5000 - job_record(house, 0).cost_cash - job_record(house, 1).cost_cash);
    tap_and_wait(drive, menu().confirm_build_button, 0.3s);
    restart();
    ASSERT_TRUE(object_at(meadow)->has_running_job());
    // Finishing once must lead straight to level 2: both jobs run as a single one.
    object_at(meadow)->user_event(p_building::finish_job);
    EXPECT_EQ(object_at(meadow)->building_level, 2);
}

TEST_F(BuildMenu, TurnsPagesAndLeadsToTheDecorations)
{
    tap_label(drive, "Shops", 0.8s);
    tap_and_wait(drive, first<building_info>()->subinfo_btn, 0.8s);
    EXPECT_TRUE(drive.shows(get_name_for_id(first<building_info>()->item_id)));
    drive.shot("builder_bubble.png");
    // The last arrow leads forward: the second page holds five cards and the third one card, after
    // which the arrow hides.
    for (const int cards : {5, 1}) {
        drive.tap(all<paginator_arrow>().back());
        drive.wait(0.8s);
        EXPECT_EQ(count<building_info>(), cards);
    }
    EXPECT_FALSE(all<paginator_arrow>().back()->visible);

    tap_label(drive, "Homes", 0.8s);
    place_house(meadow);
    // Leaving with an unconfirmed house raises a question. No gives its price back, closes this
    // menu and still opens the decorations.
    tap_label(drive, "Decorations", 2s);
    drive.tap<btn_gui_no>();
    drive.wait(2s);
    EXPECT_EQ(cash(), 5000);
    EXPECT_TRUE(menu().closed);
    EXPECT_FALSE(the<_decorator>().closed);
    tap_label(drive, "Back");
    EXPECT_FALSE(menu().closed);
    EXPECT_FALSE(exists<obj_context_build>());
}

// The bubble of a card at either end of the bar stays on the screen and leaves the cash and stars in sight.
TEST_F(BuildMenu, AnInfoBubbleCoversNeitherTheCountersNorTheScreensEdge)
{
    for (const std::string section : {"Homes", "Shops", "Landmarks"}) {
        tap_label(drive, section, 0.8s);
        for (const auto& card : all<building_info>()) {
            tap_and_wait(drive, card->subinfo_btn, 0.8s);
            const Rect bubble = card->bubble_on_screen();
            EXPECT_FALSE(bubble.overlaps(counters_area())) << section << " card " << card->item_id;
            EXPECT_GE(bubble.x, 0) << section << " card " << card->item_id;
            EXPECT_LE(bubble.right(), screen_width) << section << " card " << card->item_id;
        }
        drive.shot("builder_bubble_" + section + ".png");
    }
}

TEST_F(BuildMenu, TaxesThatComeDueWaitUntilItCloses)
{
    // The menu notes that a batch came due while the cache stays at 0; the taxes are credited
    // after it has closed.
    drive.until([] { return menu().tax_button_trigger_context; }, "a tax batch", 70s);
    EXPECT_EQ(the<_player>().iTaxCache, 0);
    tap_and_wait(drive, menu().confirm_build_button);
    drive.until([] { return the<_player>().iTaxCache > 0; }, "the taxes", 90s);
}

TEST_F(BuildMenu, WildTappingLeavesNoGhostBehind)
{
    for (int round = 0; round < 40; ++round) {
        drive.monkey(1s);
        // A ghost is legitimate while either menu is open, so such a round proves nothing and the
        // tapping goes on.
        if (!menu().closed || !the<_decorator>().closed) continue;
        ASSERT_FALSE(exists<p_ghost>());
        // The event toggles, and the menu is known to be closed here, so this opens it for the
        // next round.
        menu().user_event(_builder::open_or_close);
    }
}

} // namespace
} // namespace wb
