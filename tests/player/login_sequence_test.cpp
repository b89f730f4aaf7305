/*
 * Follows a learner through logins: whose copy of the progress counts, what happens when the
 * network or an answer fails, how other players' data is cached, when the daily reward and the
 * rating prompt are due, and which language the next start uses. The online tests play against a
 * local server whose tables they read and change directly, then restart the game to make it
 * reconcile. The offline ones move the clock and raise the end of the login themselves.
 */
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "local_server/database.hpp"
#include "minigames/evaluation/result.hpp"
#include "player/currencies.hpp"
#include "player/player_cache.hpp"
#include "screens/settings/gui_new_settings.hpp"
#include "server/http/requests.hpp"
#include "server/replies/reply_value.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/learner.hpp"
#include "support/lone_player.hpp"
#include "support/minigame.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "town/town.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

namespace wb {
namespace {

/// A learner with an online account who has played a little, all of which the server knows.
class Reconciliation : public OnlineTownTest {
protected:
    Reconciliation()
    {
        scp_player_add_cash(700);
        // The tests change the saved row, so it has to exist before they start. Earning 700 and
        // waiting for a save time above 0 makes sure of that.
        drive.until([this] { return on_server("last_saved") > 0; }, "the first save");
        drive.wait(1s);
    }

    // The query names no player and so relies on the learner's row being the only one. The test
    // that inserts other players does not call this after doing so.
    double on_server(const std::string& column) { return server.db().value("SELECT " + column + " FROM players"); }

    void come_back()
    {
        drive.restart(1h);
        reach_town(drive);
    }
};

TEST_F(Reconciliation, TheServersCopyStandsUnlessThisDeviceIsAhead)
{
    EXPECT_EQ(on_server("cash"), 700);
    // A save time 600 seconds ahead stands for play on another device. The server's 900 must then
    // replace the 700 held here, and nothing counts as offline progress.
    server.db().run("UPDATE players SET cash = 900, last_saved = last_saved + 600");
    const double saved_elsewhere = on_server("last_saved");
    come_back();
    EXPECT_EQ(the<_player>().iCash, 900);
    EXPECT_GE(on_server("last_saved"), saved_elsewhere) << "an older device must not turn the server's clock back";
    EXPECT_EQ(times_reported("OfflineProgressSaved"), 0);

    // Now the server is 600 seconds behind, so this device's cash of 900 wins over the 1 and is
    // sent up. Likes are not the device's to decide: the server's 4 is taken even though its save
    // is older.
    server.db().run("UPDATE players SET cash = 1, likes = 4, last_saved = last_saved - 600");
    come_back();
    EXPECT_EQ(the<_player>().iCash, 900);
    EXPECT_EQ(the<_player>().iTotalLike, 4);
    EXPECT_EQ(on_server("cash"), 900);
    EXPECT_EQ(times_reported("OfflineProgressSaved"), 1);
}

TEST_F(Reconciliation, WhatIsEarnedAfterTheNetworkDropsIsKept)
{
    drive.set_online(false);
    drive.wait(2s);
    // Both awards are made offline and reach the server only through the login after the restart:
    // 700 + 50 is 750, and 120 experience makes level 2.
    scp_player_add_cash(50);
    scp_player_add_xp(120);
    drive.wait(0.5s);
    drive.set_online(true);
    come_back();
    EXPECT_EQ(the<_player>().iCash, 750);
    EXPECT_EQ(the<_player>().iLevel, 2);
    EXPECT_EQ(on_server("cash"), 750);
    EXPECT_EQ(on_server("level"), 2);
}

TEST_F(Reconciliation, AFetchWithoutAnswerEndsInAMessageAndNoTown)
{
    // The server drops its answer to this one request, so the login can end only by its own
    // time-out.
    server.misbehave("getMGComplete.php", {.kind = Mischief::drop});
    drive.restart();
    drive.until([] { return exists<_player>() && the<_player>().stop_login; }, "the time-out", 40s);
    drive.wait(2s);
    EXPECT_FALSE(exists<_town>());
    drive.tap(the<p_gui_user_confirm>().btn_yes);
    drive.wait(1s);
    EXPECT_FALSE(global().is_login);
}

TEST_F(Reconciliation, OtherPlayersAreFetchedOnceAndTheirLinksChecked)
{
    const UserId ana = server.db().insert("INSERT INTO players (chat_name, avatar) VALUES ('Ana', 3)");
    const UserId ben = server.db().insert("INSERT INTO players (chat_name) VALUES ('Ben')");
    scp_get_player_cache({ana, ben, 99999});
    drive.wait(0.5s);
    // From here on every lookup must be answered from the cache. The count is compared again at
    // the end, so asking once more for the unknown 99999, or following the link given to player 5,
    // would show.
    const auto requests = server.received().size();
    ASSERT_TRUE(scp_get_player_cache(ana) && scp_get_player_cache(ben));
    EXPECT_EQ(scp_get_player_cache(ana)->sChatName, "Ana");
    EXPECT_FALSE(scp_get_player_cache_nr(99999));
    EXPECT_FALSE(scp_get_player_cache(0));
    EXPECT_FALSE(scp_get_player_cache(99999)) << "a player the server does not know is asked for once";
    scp_pack_player_cache_data(ReplyValue::parse(
        R"({"iUID": 5, "iLevel": 2, "iLocalIconIndex": -1, "sSocialIconLink": "file:///etc/passwd"})"));
    drive.step(2);
    EXPECT_FALSE(scp_get_player_cache_nr(5)->sprIcon);
    EXPECT_EQ(server.received().size(), requests);

    the<_player>().dFriends = "[5,17]";
    EXPECT_TRUE(scp_is_friend(17));
    // The digit 1 is part of 17 in the list, so ids have to be compared whole and not searched for
    // as text.
    EXPECT_FALSE(scp_is_friend(1));
    EXPECT_FALSE(scp_is_followed(17));
}

TEST_F(Reconciliation, APlayersPictureIsFetchedWithoutTheTokenUnlessItIsTooLarge)
{
    // A picture of one pixel. Decoders ignore whatever follows its end.
    constexpr char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\6\0\0\0\x1f\x15\xc4\x89\0\0\0\rIDAT"
                           "x\x9c\x63\xf8\xff\xff\xff\x7f\0\x09\xfb\3\xfd\x2a\x86\xe3\x8a\0\0\0\0IEND\xae\x42\x60\x82";
    // The limit is 1,048,576 bytes, and one more is refused. Resizing fills the picture with zeros
    // after its end, so it stays decodable and only its size decides. Both rounds use player 5, so
    // the second must also replace the picture left by the first.
    for (const auto& [size, is_taken] : {std::pair{1 << 20, true}, {(1 << 20) + 1, false}}) {
        std::string picture(png, sizeof png);
        picture.resize(size);
        server.publish("face.png", picture);
        scp_pack_player_cache_data(
            ReplyValue::parse(R"({"iUID": 5, "iLevel": 2, "iLocalIconIndex": -1, "sSocialIconLink": ")" + server_url() +
                              R"(files/face.png"})"));
        drive.step(2);
        EXPECT_EQ(static_cast<bool>(scp_get_player_cache_nr(5)->sprIcon), is_taken);
        EXPECT_EQ(server.received("files/face.png").at(0).header("auth-token"), "");
    }
}

class EndOfLogin : public LonePlayerTest {
protected:
    /// Without the town.
    void log_in_after(std::chrono::hours pause)
    {
        // The order matters: the time must have passed and the login screen be switched off before
        // the reload, and the event is raised by hand because no town is there to lead up to it.
        drive.skip_time(pause);
        global().show_login = false;
        reload();
        player().user_event(_player::end_of_login);
    }
};

TEST_F(EndOfLogin, GrantsTheDailyRewardOfflineAfterTwentyHours)
{
    int streak = 0;
    // The pauses add up: the third login comes 19 + 2 = 21 hours after the reward of the first,
    // which is past the twenty. The streak therefore goes 1, 1, 2.
    for (const auto& [pause, rewarded] : {std::pair{0h, true}, {19h, false}, {2h, true}}) {
        // Clearing the mark before each login leaves the time as the only thing that can hold the
        // reward back.
        change_current_account([](AccountRecord& record) { record.logins.login_reward = false; });
        log_in_after(pause);
        streak += rewarded ? 1 : 0;
        EXPECT_EQ(player().i_curent_acc_reward, rewarded) << pause.count();
        EXPECT_EQ(player().i_current_login_streak, streak);
    }
}

TEST_F(EndOfLogin, AsksForARatingOnlyAfterTheWait)
{
    change_current_account([](AccountRecord& record) { record.rating.b_should_rate = true; });
    // The first login starts the wait. At 70 hours it is still too early, and at 70 + 4 = 74 the
    // prompt is due.
    for (const auto& [pause, due] : {std::pair{0h, false}, {70h, false}, {4h, true}}) {
        log_in_after(pause);
        EXPECT_EQ(player().bShouldRate && player().bRateUs, due) << pause.count();
    }
}

class OfflineLanguage : public TownTest {};

TEST_F(OfflineLanguage, ALanguagePickedAfterAHighPlacementIsStillTheNextStarts)
{
    // Placed above the levels the texts are translated for: the town opens in English once, as the placement left it.
    place_learner(drive, 4);
    drive.restart();
    reach_town(drive);
    EXPECT_EQ(global().lang, "en");

    for (const std::string_view language : {"hi", "es", "pt", "my", "bn", "te", "vi", "id", "ne"}) {
        scp_set_lang(language);
        drive.restart();
        reach_town(drive);
        drive.wait(2s);
        EXPECT_EQ(global().lang, language) << "the town she chose it in";
        EXPECT_EQ(current_account().profile.c_lang, language);
    }
}

/// A learner against the server, who picks her language in the settings.
class OnlineLanguage : public OnlineTownTest {
protected:
    void pick(std::string_view language)
    {
        drive.wait(1s);
        drive.tap<btn_open_settings>();
        drive.until<gui_new_settings>();
        drive.wait(1.2s);
        drive.tap_text("GENERAL");
        drive.wait(1s);
        drive.tap_text(language);
        drive.gone<gui_new_settings>(5s);
        // Gives the choice time to reach the server before a caller restarts the game.
        drive.wait(2s);
    }

    void come_back()
    {
        drive.restart();
        reach_town(drive);
        drive.wait(3s);
    }

    // Gives an empty text when the table has no row, so a language that was never sent fails the
    // comparison.
    std::string on_server() { return server.db().value("SELECT lang FROM languages", {}, "").get<std::string>(); }
};

TEST_F(OnlineLanguage, ALanguagePickedAfterAHighPlacementOfTheSameDayIsTheNextStarts)
{
    // Placed above the translated levels in her first game, she picks Spanish before she stops.
    save_placement(4);
    pick("Español");
    come_back();
    EXPECT_EQ(global().lang, "es");
    EXPECT_EQ(current_account().profile.c_lang, "es");
    EXPECT_EQ(on_server(), "es");

    // A placement she plays later turns the interface to English once more, and what she picks then stays.
    drive.wait(1min);
    save_placement(3);
    come_back();
    EXPECT_EQ(global().lang, "en");
    pick("Español");
    come_back();
    EXPECT_EQ(global().lang, "es");
    EXPECT_EQ(on_server(), "es");
}

} // namespace
} // namespace wb
