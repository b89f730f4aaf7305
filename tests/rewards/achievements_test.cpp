/*
 * Follows achievement progress from a report through to its award. Reports change an array kept by
 * the controller, a reached goal becomes a notification once no modal window is up, and the
 * notification opens a popup that pays in cards. The online tests compare that array with the
 * server's table and the account's local file, which must agree after a load. Positions in the
 * array count from 0, while achievement numbers, as in "ach22", count from 1.
 */
#include "rewards/achievements/_achController.hpp"

#include "accounts/account_files.hpp"
#include "core/layers.hpp"
#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "rewards/achievements/gui_ach_new.hpp"
#include "rewards/achievements/gui_ach_reward.hpp"
#include "support/cards.hpp"
#include "support/learner.hpp"
#include "support/notifications.hpp"
#include "town/town.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

// Takes the position, not the number: achievement 22 is read with 21.
double progress(int index)
{
    return the<_achController>().ach_key_cur[index];
}

using Achievements = TownTest;

TEST_F(Achievements, AllFiftyAreCompleteAndANewTownHasReachedNone)
{
    perform_event<_town>(_town::update_city);
    drive.wait(3s);
    // A new town already has four buildings counted, so the first goal must lie above 4.
    EXPECT_EQ(progress(ach::buildings.first), 4);
    // Stops the test on a wrong size, before the loop uses the numbers as positions.
    ASSERT_EQ(the<_achController>().achievements.size(), 50U);
    for (const Achievement& achievement : the<_achController>().achievements) {
        EXPECT_LT(progress(achievement.number - 1), achievement.goal) << achievement.title();
        EXPECT_FALSE(achievement.text().empty());
        EXPECT_TRUE(load_achievement_icon(achievement.number));
    }
}

TEST_F(Achievements, ReportsAddOrSetAndAwardsWaitForAFreeScreen)
{
    // Keeps the screen occupied, so awards reached below have to wait until it is destroyed.
    const auto window = create<p_modal_gui>();
    scp_tick_ach(ach::tutorial.first);
    // Reports with a value keep the highest: 45 stays although 20 comes after it.
    for (const double people : {30, 25, 45, 20}) scp_tick_ach(ach::population.first, people);
    // Reports without a value add one, so five games make 5.
    for (int game = 0; game < 5; ++game) scp_tick_ach_list({{ach::minigames}});
    // With fifty achievements the last position is 49, so this report lies past the end and must
    // change nothing.
    scp_tick_ach(50);
    EXPECT_EQ(progress(ach::population.first), 45);
    EXPECT_EQ(progress(ach::minigames.first), 5);

    drive.wait(3s);
    EXPECT_FALSE(is_notification_available("ach39"));
    window->destroy();
    drive.wait(4s);
    EXPECT_TRUE(is_notification_available("ach39") && is_notification_available("ach22"));
    EXPECT_FALSE(is_notification_available("ach1"));
}

TEST_F(Achievements, TheListShowsProgressAndScrolls)
{
    // One count serves two goals: 30 passes the 20 of cell 16 and shows as 30 of 75 in cell 17.
    scp_player_add_special(30, 0);
    const auto list = create<gui_ach_new>(screen_centre, layer_modals);
    drive.wait(0.5s);
    drive.tap(list->cell_position(16));
    EXPECT_TRUE(drive.shows("Twinkle Twinkle") && drive.shows("Achieved 20"));
    drive.shot("achievements_reached.png");
    drive.tap(list->cell_position(17));
    EXPECT_TRUE(drive.shows("30 / 75"));

    // Cell 50 lies further down, so the list is scrolled before its position is tapped.
    drive.wheel(-20);
    drive.wait(0.5s);
    drive.tap(list->cell_position(50));
    EXPECT_EQ(list->select, 50);
    drive.shot("achievements_locked.png");
    list->destroy();
    // The list's scroller must go with it.
    EXPECT_FALSE(exists<ui_scroller>());
}

class AchievementsOnline : public OnlineTownTest {
protected:
    void restart()
    {
        drive.restart();
        reach_town(drive);
        drive.wait(1s);
    }

    // Takes the number counted from 1. The query names no player, so it relies on a single row for
    // that number.
    Json on_server(int number)
    {
        return server.db().value("SELECT progress FROM achievements WHERE number = ?", {number});
    }
};

TEST_F(AchievementsOnline, OneIsReachedAnnouncedAfterARestartAndPaidOnce)
{
    // 25 passes the goal of 20, and the server is to store the count itself rather than the goal.
    scp_player_add_special(25, 0);
    drive.wait(1s);
    EXPECT_EQ(on_server(16), 25);

    // Leaving with the popup open keeps the award.
    restart();
    tap_notification(drive, "ach16");
    drive.until<gui_ach_reward>();
    // The popup was open but not accepted, so the notification must be there again after this
    // restart.
    restart();
    tap_notification(drive, "ach16");
    drive.wait(3.2s);
    EXPECT_TRUE(drive.shows("Twinkle Twinkle"));
    drive.shot("achievement_reward.png");
    drive.tap(the<gui_ach_reward>().b_yes);
    const std::size_t cards = play_cards(drive).size();
    // One reward row is expected for each card played, so a second payment would show as extra
    // rows.
    EXPECT_EQ(server.db().value("SELECT count(*) FROM rewards WHERE reason = 'ach_unlock_Twinkle_Twinkle'"), cards);

    // The count rises once more above a goal already paid, which must not announce it again.
    scp_player_add_special(1, 0);
    restart();
    drive.wait(5s);
    EXPECT_FALSE(is_notification_available("ach16"));
}

TEST_F(AchievementsOnline, TheHigherProgressWinsOnBothSidesAndIsSaved)
{
    const UserId uid = the<_player>().iUID;
    drive.wait(1s);
    drive.set_online(false);
    drive.wait(1s);
    // Reported while offline, so the server learns of this 90 after the connection returns.
    scp_tick_ach(ach::taxes.first, 90);
    drive.set_online(true);
    // Stands in for another device: the server now holds 7 for achievement 22, more than this one
    // knows.
    server.db().run("INSERT OR REPLACE INTO achievements VALUES (?, 22, 7, 1000)", {uid});
    drive.wait(5s);

    perform_event<_achController>(_achController::load);
    drive.wait(1s);
    // The local 90 wins on the server, and on the next line the server's 7 wins in the local file.
    EXPECT_EQ(on_server(11), 90);
    EXPECT_EQ(xml_int(xmlFromFile(account_file("local_ach_data", uid), true), "root.achievements.ACH_22"), 7);
    EXPECT_FALSE(is_notification_available("ach22")) << "it was celebrated on the other device";

    perform_event<_achController>(_achController::reset);
    drive.wait(1s);
    EXPECT_EQ(progress(21), 0);
}

TEST_F(AchievementsOnline, AReplyThatClaimsTooMuchIsReadAsFarAsItGoes)
{
    const UserId uid = the<_player>().iUID;
    // The reply claims 99 entries and brings four. Numbers 0 and 51 lie outside 1 to 50 and the
    // third entry is no triple, so just the last can be used. It stands behind the bad ones, so
    // reading must go on past them. The list is itself a string of JSON inside the reply.
    server.misbehave(
        "get_ach_all.php",
        {.reply = R"({"rtype": 33, "count": 99, "ach": "[[0, 5, 1], [51, 5, 1], [\"x\"], [22, 7, 1000]]"})"});
    perform_event<_achController>(_achController::load);
    drive.wait(1s);
    EXPECT_EQ(progress(21), 7);
    EXPECT_EQ(progress(0), 0);
    EXPECT_EQ(xml_int(xmlFromFile(account_file("local_ach_data", uid), true), "root.achievements.ACH_22"), 7);
}

} // namespace
} // namespace wb
