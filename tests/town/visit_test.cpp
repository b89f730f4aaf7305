/*
 * Drives a learner's visits to other players' towns, and the saves around them, from taps down to
 * the rows of the test server. Visits go through visit(), which returns once the game says it is a
 * visitor, and save() waits long enough for an upload to land. The results are then read on the
 * device, through the global objects, and on the server, through its database and the requests it
 * received. Several cases make the server slow, vague or damaged to see which copy of the town
 * survives.
 */
#include "core/globals.hpp"
#include "local_server/database.hpp"
#include "player/currencies.hpp"
#include "server/http/requests.hpp"
#include "server/warnings/gui_poor_internet_warning.hpp"
#include "support/learner.hpp"
#include "support/lone_town.hpp"
#include "support/notifications.hpp"
#include "ui/buttons/btn_never_show.hpp"
#include "ui/fwd.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

constexpr CellIndex hall{19, 19};
constexpr CellIndex free_ground{26, 26};
constexpr int school = 9;

class TownOnline : public OnlineTownTest {
protected:
    TownOnline() { settle_town(drive); }

    /// A player who is not at a device just now.
    UserId absent_player(const std::string& town)
    {
        // A colours entry is the cell's two numbers and then the paint's three, so a hall at {19,
        // 19} painted {1, 2, 3} is looked for as 19-19-1-2-3.
        return server.db().insert("INSERT INTO players (town, colors) VALUES (?, '5-5-1-2-3')", {town});
    }

    std::string on_server(const std::string& column, UserId owner)
    {
        // A placeholder can stand only for a value, so the column name is joined into the text and
        // has to be a plain column of players.
        return server.db().value("SELECT " + column + " FROM players WHERE id = ?", {owner}).dump();
    }

    void visit(UserId owner)
    {
        drive.game();
        visit_town(owner);
        // visit_town() only sets the visit going; the flag turns later, and settling before that
        // would settle the learner's own town.
        drive.until([] { return global().is_visitor; }, "the visit");
        settle_town(drive);
    }

    void acknowledge(std::string_view text)
    {
        drive.until_text(text);
        drive.until<btn_gui_yes>();
        // A new button ignores taps for a moment, so a tap straight after it appears would be
        // lost.
        drive.wait(1s);
        drive.tap<btn_gui_yes>();
        drive.wait(2s);
    }

    void save()
    {
        scp_schedule_town_save(1);
        // The save is merely scheduled above, so this pause has to cover its delay and the trip to
        // the server.
        drive.wait(4s);
    }
};

TEST_F(TownOnline, AVisitorsPrankAndLikeReachTheOwner)
{
    Driver other{online()};
    other.skip_time(60s); // A guest's address is made from the time.
    start_in_town(other, {.mayor = "Leo"});
    // Read while the other device is in play: the same lookup gives the visitor's id further down,
    // after visit() has turned to drive.
    const UserId owner = the<_player>().iUID;
    create_town_object(school, free_ground, 4);
    other.wait(8s);
    other.restart();

    visit(owner);
    EXPECT_EQ(object_at(free_ground)->building_level, 4);
    object_at(free_ground)->user_event(p_building::apply_fruit);
    upload_visited_colours();
    const QueryFields like{
        {"id", std::to_string(the<_player>().iUID)}, {"visited_id", std::to_string(owner)}, {"hour_decay", "24"}};
    // The same like goes out twice, and the total of 1 below shows that the second adds nothing
    // while the first is still decaying.
    scp_http_request({}, "setLikeCity.php", like);
    scp_http_request({}, "setLikeCity.php", like);
    drive.wait(1s);
    visit_town(owner);
    drive.wait(3s);
    EXPECT_EQ(the<_town>().iOtherTotalLike, 1);
    EXPECT_EQ(the<_town>().iOtherLikeDecay, 24);

    reach_town(other);
    settle_town(other);
    EXPECT_EQ(object_at(free_ground)->i_fruit, 1);

    // Her poll brings the one like that counted, and a tap shows it on her panel.
    const auto like_key = [] {
        // An empty string means that no such notification is up, which is what the waits below
        // test for.
        for (const p_notification_button* button : all<p_notification_button>())
            if (button->typeID.starts_with("newlike-")) return button->typeID;
        return std::string();
    };
    other.until([&] { return !like_key().empty(); }, "the like", 40s);
    const std::string key = like_key();
    EXPECT_TRUE(key.ends_with("-1")) << key;
    // The key is the prefix, the message's id and the count. stoll stops at the second dash, so
    // newlike-57-1 gives 57.
    const std::int64_t message = std::stoll(key.substr(std::string("newlike-").size()));
    tap_notification(other, key);
    // Once the hearts are counted the message is read; later polls raise it no more.
    other.until(
        [&] {
            const auto asked = server.received("getMessageDetail.php");
            return !asked.empty() && asked.back().fields.at("message_id") == std::to_string(message);
        },
        "the like read", 10s);
    // As long as the first wait for the like was allowed to take, so a poll has had time to bring
    // it back.
    other.wait(40s);
    EXPECT_EQ(like_key(), "");
}

TEST_F(TownOnline, TheOwnTownIsSavedBeforeAVisitAndUntouchedByIt)
{
    const std::string plots = the<_player>().dPlot;
    // This save starts the cooldown, so the school placed half a second later is still unsaved
    // when the visit begins.
    scp_schedule_town_save(1);
    drive.wait(0.5s);
    create_town_object(school, free_ground, 0); // During the cooldown.

    // Entries read cell, type, level. The second object has level 0, yet no job may run on it
    // here, while the learner's own school of level 0 has one at home.
    visit(absent_player("5-5-1-3,9-9-2-0"));
    EXPECT_EQ(count<p_building>(), 2);
    EXPECT_FALSE(object_at({9, 9})->has_running_job());
    // A save asked for during the visit must leave the learner's row with her own town, school
    // included, and not the visited one.
    save();
    EXPECT_TRUE(contains_text(on_server("town", the<_player>().iUID), "26-26-9-0"));

    the<_town>().user_event(_town::return_home);
    drive.until([] { return !global().is_visitor; }, "home");
    save(); // Asked for while no town stands.
    EXPECT_TRUE(object_at(free_ground)->has_running_job());
    EXPECT_EQ(the<_player>().dPlot, plots);
    EXPECT_FALSE(exists<p_loading_gui>());
}

TEST_F(TownOnline, TheSlowConnectionWarningBeforeAVisitCanBeSwitchedOff)
{
    const UserId owner = absent_player("5-5-1-3,9-9-2-0");
    global().high_latency = true;
    visit_town(owner);
    const auto dialog = drive.until<gui_poor_internet_warning>();
    drive.wait(2s);
    ASSERT_TRUE(dialog->cb_not_again);
    drive.shot("visit_slow_question.png");
    drive.tap(dialog->cb_not_again);
    drive.wait(0.5s);
    // Yes goes on to the visit, so the box has to be ticked before it.
    drive.tap(dialog->btn_yes);
    drive.until([] { return global().is_visitor; }, "the visit");
    EXPECT_FALSE(global().high_latency_warning);
}

TEST_F(TownOnline, AVisitThatTimesOutLeavesTheLearnerAtHomeAndSaving)
{
    // The answer comes after 17 s, later than the game is willing to wait.
    server.misbehave("getOtherPlayerTown.php", {.delay = 17s});
    visit_town(absent_player("5-5-1-3"));
    acknowledge("taking too long");
    EXPECT_FALSE(global().is_visitor);
    EXPECT_EQ(the<_town>().iOtherTownUser, 0);

    object_at(hall)->paint = {1, 2, 3};
    save();
    EXPECT_TRUE(contains_text(on_server("colors", the<_player>().iUID), "19-19-1-2-3"));
}

TEST_F(TownOnline, ACorruptTownIsRefused)
{
    const int objects = count<p_building>();
    // The entry stops after the cell, with no type or level; compare 5-5-1-3 above.
    visit_town(absent_player("5-5"));
    acknowledge("can't open this town");
    EXPECT_FALSE(global().is_visitor);
    EXPECT_EQ(count<p_building>(), objects);
}

TEST_F(TownOnline, AnUploadCountsOnlyWhenConfirmed)
{
    const _player& player = the<_player>();
    // The server answers, but with bDone at 0, so LastSave moves on while LastOnlineSave stays
    // behind.
    server.misbehave("setPlayerPlots.php", {.reply = R"({"rtype": 113, "bDone": 0})"});
    drive.wait(5s);
    save();
    EXPECT_LT(player.LastOnlineSave, player.LastSave);

    server.behave("setPlayerPlots.php");
    const std::int64_t unconfirmed = player.LastSave;
    save();
    EXPECT_GT(player.LastOnlineSave, unconfirmed);
}

TEST_F(TownOnline, AnUnreadableCopyLosesEvenWhenItIsNewer)
{
    const auto town_after_login = [this] {
        drive.restart();
        reach_town(drive);
        settle_town(drive);
        return the<_player>().dTown;
    };
    create_town_object(school, free_ground, 1);
    the<_player>().iCash = 100;
    save();
    const std::string good = the<_player>().dTown;

    // Without a WHERE this damages every row, so the device's copy is the one good town left at
    // login.
    server.db().run("UPDATE players SET town = 'damaged'");
    EXPECT_EQ(town_after_login(), good);

    save();
    drive.set_online(false);
    destroy_all<p_building>();
    the<_player>().dTown = "damaged";
    drive.wait(5s);
    // Makes the damaged local copy the newer one; otherwise the server's could win by age alone
    // and the case would prove nothing.
    the<_player>().LastSave += 5;
    scp_player_save();
    ASSERT_GT(the<_player>().LastSave, the<_player>().LastOnlineSave);
    drive.set_online(true);
    EXPECT_EQ(town_after_login(), good);
}

TEST_F(TownOnline, LoggingOutSavesTheTown)
{
    // Kept because the row is looked up after the log-out.
    const UserId uid = the<_player>().iUID;
    object_at(hall)->paint = {1, 2, 3};
    log_out(drive);
    EXPECT_TRUE(contains_text(on_server("colors", uid), "19-19-1-2-3"));
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_FALSE((exists<p_building, _grid>()));
}

} // namespace
} // namespace wb
