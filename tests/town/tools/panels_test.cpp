/*
 * Plays the town's building tools with taps, drags and the back key, then checks the town, the
 * player's cash and the open panels. A typical test selects an object, presses a button of the row
 * that comes up for it, and confirms or cancels in the panel behind it. Where a change must last,
 * the game is restarted and the object is looked up again by its cell. The last test runs two
 * games, so that one player's pranks can be read from the owner's side.
 */
#include "core/globals.hpp"
#include "core/options.hpp"
#include "data/localisation/localisation.hpp"
#include "rewards/rewards.hpp"
#include "support/cards.hpp"
#include "support/learner.hpp"
#include "support/notifications.hpp"
#include "support/town_hands.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/tools/builder/_builder.hpp"
#include "town/tools/obj_b_ghost.hpp"
#include "town/tools/panels/gui_building_unlocked.hpp"
#include "town/tools/panels/gui_color_slide.hpp"
#include "town/tools/panels/gui_info_slide_new.hpp"
#include "ui/lists/obj_color_square2.hpp"

#include <gtest/gtest.h>

namespace wb {
namespace {

constexpr CellIndex home{14, 19};
constexpr CellIndex hall{19, 19};
constexpr CellIndex meadow{17, 25};
constexpr CellIndex plot{10, 14};

// An object must stand at the cell, since its bounds give the point to tap. The camera moves first
// because turning that point into interface coordinates depends on where the camera looks.
void select(Driver& drive, CellIndex cell)
{
    look_at(cell);
    drive.tap(town_to_interface(object_at(cell)->bounds().centre()));
    drive.wait(0.6s);
}

class TownPanels : public TownTest {
protected:
    TownPanels()
    {
        settle_town(drive);
        the<_player>().iCash = 50000;
        the<_player>().iSpecial1 = 100;
        the<_player>().iLastLevel = 10;
        set_level(the<_player>(), 10);
    }

    void restart()
    {
        drive.restart();
        reach_town(drive);
        settle_town(drive);
    }
};

TEST_F(TownPanels, AHouseIsUpgradedFromItsDetailsAndThenDemolished)
{
    select(drive, home);
    drive.wait(1.2s);
    EXPECT_TRUE(drive.shows(get_name_for_id(2)));
    drive.shot("info_bubble.png");
    tap_row_button<obj_context_info>(drive);
    drive.shot("detail.png");
    tap_label(drive, "Upgrade");
    tap_row_button<obj_context_bm_confirm>(drive);
    ASSERT_TRUE(object_at(home)->has_running_job());

    select(drive, home);
    tap_row_button<obj_context_info>(drive);
    EXPECT_EQ(count<p_btn_i>(), 1) << "nothing is upgraded twice at once";
    tap_label(drive, "Remove");
    tap_row_button<obj_context_confirm_destroy>(drive);
    EXPECT_TRUE(exists<obj_context_build>());
    EXPECT_FALSE(the<_room_view_controller>().lock_);
    restart();
    EXPECT_FALSE(object_at(home));

    select(drive, hall);
    tap_row_button<obj_context_info>(drive);
    EXPECT_FALSE(drive.shows("Remove"));
    drive.tap<btn_game_gui_close>();
    drive.until<obj_context_build>(3s);
}

TEST_F(TownPanels, AHouseMovesOnlyToFreeGround)
{
    const Ref<p_building> house = object_at(home);
    select(drive, home);
    tap_row_button<obj_context_move>(drive);
    // The hall's cell is taken, so dropping the house there leaves root_cell at 14, 19. The move
    // is still going on afterwards, so one tap on the meadow carries the house to 17, 25.
    drive.drag(on_screen(home), on_screen(hall));
    drive.shot("move.png");
    EXPECT_EQ(house->root_cell, home);
    tap_cell(drive, meadow);
    EXPECT_EQ(house->root_cell, meadow);
    restart();
    EXPECT_FALSE(scp_grid_cell_is_blocked(home));
    EXPECT_EQ(object_at(meadow)->object_id, 2);
}

TEST_F(TownPanels, AnUpgradeRunsToItsEndAndBringsPeople)
{
    const double people = global().g_population;
    select(drive, home);
    tap_row_button<obj_context_upgrade>(drive);
    tap_row_button<obj_context_bm_confirm>(drive);
    drive.shot("upgrading.png");
    drive.until([] { return !object_at(home)->has_running_job(); }, "the upgrade", 90s);
    drive.wait(4s);
    EXPECT_EQ(object_at(home)->building_level, 2);
    EXPECT_GT(global().g_population, people);
    // Records are indexed by the level a job starts from, so job_record(2, 1) is the upgrade from
    // level 1 to 2.
    EXPECT_EQ(the<_player>().iCash, 50000 - job_record(2, 1).cost_cash);
}

TEST_F(TownPanels, NotificationsWaitWhileTheTownIsBeingChanged)
{
    raise_notification("lvlup");
    drive.wait(4s);
    const auto waiting = notification_button("lvlup");
    tap_row_button<obj_context_build>(drive);
    tap_and_wait(drive, waiting);
    EXPECT_FALSE(waiting->visible);
    tap_and_wait(drive, the<_builder>().confirm_build_button);
    EXPECT_TRUE(waiting->visible);

    select(drive, home);
    tap_row_button<obj_context_move>(drive);
    EXPECT_FALSE(waiting->visible);
    run_context_action(context_action::taxes);
    EXPECT_FALSE(exists<obj_b_ghost>());
    EXPECT_TRUE(scp_grid_cell_is_blocked(home)) << "a screen that opens by itself puts the house down";
    EXPECT_TRUE(is_notification_available("lvlup"));
}

TEST_F(TownPanels, TheBuildMenuDoesNotOpenUnderAWindow)
{
    // Both actions are asked for before a frame passes, build first, and still the cards win and
    // the builder stays closed.
    run_context_action(context_action::build);
    run_context_action(context_action::daily_cards);
    drive.wait(2s);
    EXPECT_TRUE(the<_builder>().closed);
    play_cards(drive);
    drive.until<obj_context_build>(5s);
}

TEST_F(TownPanels, TheBackKeyClosesAPanelAndNotTheTown)
{
    for (const auto open : {tap_row_button<obj_context_info>, tap_row_button<obj_context_paint>}) {
        select(drive, home);
        open(drive);
        drive.key(Key::back);
        drive.wait(2s);
        // The confirmation is among the three because the back key in a free town asks about
        // leaving. The second pair of parentheses keeps the commas between the template arguments
        // from splitting the macro's argument.
        EXPECT_FALSE((exists<gui_info_slide_new, gui_color_slide, p_gui_user_confirm>()));
        EXPECT_TRUE(exists<obj_context_build>());
    }
}

TEST_F(TownPanels, PaintComesFromThePickerOrThePalette)
{
    const Colour before = object_at(home)->paint;
    select(drive, home);
    tap_row_button<obj_context_paint>(drive);
    drive.tap(first<obj_color_square2>()->position() + Vec2{-165, 0});
    EXPECT_NE(the<gui_color_slide>().paint, before);
    drive.shot("paint_picker.png");
    tap_label(drive, "Reset defaults", 0.3s);
    EXPECT_EQ(the<gui_color_slide>().paint, colour::white);
    tap_label(drive, "Cancel");
    EXPECT_EQ(object_at(home)->paint, before);

    select(drive, home);
    tap_row_button<obj_context_paint>(drive);
    drive.tap({192, 122});
    drive.wait(1.4s);
    drive.tap<btn_game_gui_swatch>(1);
    drive.wait(0.3s);
    drive.shot("paint_palette.png");
    tap_label(drive, "Paint");
    drive.until<obj_context_build>(3s);
    restart();
    // The swatch at index 1 gives 254, 254, 254, one step off full white, so a house left plain
    // white would fail here. Color_Mode is read after the restart too, so it must have been
    // stored.
    EXPECT_EQ(object_at(home)->paint, (Colour{254, 254, 254}));
    EXPECT_EQ(options().Color_Mode, 1);
}

TEST_F(TownPanels, ThePaintPanelSpeaksTheLearnersLanguage)
{
    scp_set_lang("es");
    select(drive, home);
    tap_row_button<obj_context_paint>(drive);
    drive.wait(1s);
    drive.shot("paint_es.png");
    EXPECT_TRUE(drive.shows("Restaurar colores"));
    EXPECT_FALSE(drive.shows("Reset defaults"));
}

TEST_F(TownPanels, BoughtLandIsFreeToBuildOn)
{
    select(drive, plot);
    tap_row_button<obj_context_buy_plot>(drive);
    tap_row_button<obj_context_bm_confirm>(drive);
    EXPECT_LT(the<_player>().iCash, 50000);
    restart();
    select(drive, plot);
    tap_row_button<obj_context_speed>(drive);
    tap_row_button<obj_context_bm_confirm>(drive);
    drive.until([] { return scp_grid_building_can_be_placed(scp_grid_get_cell_data_by_indexes(plot), 4); }, "land");
}

TEST_F(TownPanels, UnlockedJobsAreShownPageByPageAndOnlyOnce)
{
    // Each entry is a catalogue id and the level its job starts from. 9-0 is a first construction
    // and opens the popup, with no button back; 2-3 upgrades a house from level 3 and comes
    // second.
    announce_unlocked_buildings({"9-0", "2-3", "2-4"});
    run_context_action(context_action::building_unlocked);
    const auto popup = drive.until<gui_building_unlocked>();
    drive.wait(3.6s);
    EXPECT_TRUE(drive.shows("Building Unlocked"));
    EXPECT_FALSE(popup->btn_prev);
    tap_and_wait(drive, popup->btn_next, 2.4s);
    EXPECT_TRUE(drive.shows("Building Upgrade Unlocked"));
    EXPECT_TRUE(drive.shows("2/3"));
    drive.shot("unlocked.png");
    // Confirming on page two of three ends the whole announcement, so 2-4 counts as announced
    // though its page was not turned to.
    tap_and_wait(drive, popup->b_yes);
    EXPECT_TRUE(announced_buildings().empty());
    restart();
    EXPECT_EQ(std::ranges::count(the<_player>().unlocked_b_list, "2-4"), 1);
}

using Pranks = OnlineTownTest;

TEST_F(Pranks, AVisitorsFruitAndPaintReachTheOwner)
{
    Driver other{online()};
    other.skip_time(60s); // A guest's address is made from the time.
    start_in_town(other, {.mayor = "Leo"});
    const UserId owner = the<_player>().iUID;
    other.wait(8s);
    other.restart();

    // The free functions name no driver and act on the current game, so control passes here from
    // the owner's game to the visitor's. The owner's id had to be read before that.
    drive.game();
    visit_town(owner);
    drive.until([] { return global().is_visitor; }, "the visit");
    settle_town(drive);
    drive.wait(2s);
    select(drive, home);
    tap_row_button<obj_context_fruit>(drive);
    select(drive, hall);
    tap_row_button<obj_context_spray>(drive);
    drive.tap(first<obj_color_square2>()->position());
    const Colour chosen = the<gui_color_slide>().paint;
    tap_label(drive, "Paint", 2s);
    drive.shot("pranked.png");

    reach_town(other);
    settle_town(other);
    EXPECT_EQ(object_at(home)->i_fruit, 1);
    EXPECT_EQ(object_at(hall)->paint, chosen);
    // A white choice would let the comparison above pass on a hall that no paint had reached.
    EXPECT_NE(chosen, colour::white);
}

} // namespace
} // namespace wb
