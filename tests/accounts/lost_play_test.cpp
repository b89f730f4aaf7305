/*
 * Interrupts play at bad moments, with restarts, failing requests, full disks and damaged files,
 * and checks what is left on the device and on the server. The fixture brings a learner to a known
 * state, 700 in cash online or 500 offline; a test then breaks something, lets her earn or build,
 * and usually restarts through come_back. Tests of damaged files work on a copy of the home folder
 * and start a second Driver on it, after which player() speaks for that device. Saves and uploads
 * happen as time passes, so the waits before a check are part of the test.
 */
#include "accounts/_login.hpp"
#include "accounts/_uploader.hpp"
#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/account_upload.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "local_server/database.hpp"
#include "minigames/framework/progress/analytics_cache.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/levels.hpp"
#include "player/screens/gui_levelup.hpp"
#include "rewards/rewards.hpp"
#include "server/http/requests.hpp"
#include "support/accounts.hpp"
#include "support/cards.hpp"
#include "support/full_disk.hpp"
#include "support/learner.hpp"
#include "support/notifications.hpp"
#include "support/obey_permissions.hpp"
#include "support/practice_window.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/objects/p_building.hpp"
#include "town/town.hpp"
#include "ui/fwd.hpp"

#include <gmock/gmock.h>

#include <sys/stat.h>

// The ways in which a child could lose what they earned: a bad moment to quit, a bad connection, a bad disk.
namespace wb {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int house = 2;

_player& player()
{
    return the<_player>();
}

class LostPlay : public OnlineTest {
protected:
    // Names no player, so it is only meaningful while the server has one.
    Json on_server(const std::string& column) { return server.db().value("SELECT " + column + " FROM players"); }

    /// An account of the server's with 700 and a house of its own, all of which the server knows.
    void settle_in()
    {
        start_in_town(drive, {.avatar = 3, .cash = 700});
        build_house();
        // Leaves time for the town save that build_house schedules, and for its upload.
        drive.wait(8s);
    }

    // The fixture's device starts online, so the network is cut and the game restarted before the
    // guest is made. Otherwise she could get an account on the server.
    void start_as_offline_guest()
    {
        drive.set_online(false);
        drive.restart();
        start_in_town(drive, {.cash = 500});
    }

    void build_house()
    {
        create_town_object(house, {20, 20}, 1);
        drive.step(2);
        scp_schedule_town_save(1);
        // Counted after the new house stands, so the number includes any buildings that the town
        // had already. Tests compare with this total after a restart.
        buildings = count<p_building>();
    }

    // The network is set before the restart because the login runs during it. The limit of 40
    // seconds leaves room for a server that fails to answer.
    void come_back(bool has_network = true)
    {
        drive.set_online(has_network);
        drive.restart(1min);
        reach_town(drive, 40s);
    }

    /// A second home folder, as a game that is killed at this moment, once its writes are on the disk, would leave it.
    fs::path files_left_now()
    {
        // Writes may still be waiting at this point; without the flush the copy could lack them.
        // Call this once for a home folder, as fs::copy throws when the target file exists.
        files().flush();
        const fs::path copy = drive.home() / "killed";
        fs::create_directory(copy);
        // The new folder lies inside the one being walked, and the test for regular files keeps it
        // out of its own copy.
        for (const auto& file : fs::directory_iterator(drive.home()))
            if (file.is_regular_file()) fs::copy(file, copy);
        return copy;
    }

    // Keeps the first half, so the file still exists and begins as it should but breaks off in the
    // middle.
    static void cut_short(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }

    // Takes the device as a parameter because the message often appears on a second one. The
    // picture has to be taken before the back key closes the window.
    static void acknowledge(Driver& device, std::string_view message)
    {
        device.until_text(message);
        device.wait(1.2s);
        device.shot("lost_play_message.png");
        device.key(Key::back);
        device.gone<p_gui_user_confirm>();
    }

    std::size_t buildings = 0;
    Driver drive{online()};
};

TEST_F(LostPlay, ANewGuestsAvatarReachesTheServer)
{
    settle_in();
    EXPECT_EQ(on_server("avatar"), 3);
}

TEST_F(LostPlay, CashEarnedInTheLastFrameSurvivesQuittingAndLoggingOut)
{
    settle_in();
    scp_player_add_cash(50);
    // Follows the earning directly, so only the save made while quitting can keep the 50. Further
    // down the same is asked of logging out: 700 + 50 + 50 = 800.
    come_back();
    EXPECT_EQ(player().iCash, 750);

    drive.wait(8s);
    scp_player_add_cash(50);
    log_out(drive);
    drive.tap_text("Mia");
    reach_town(drive);
    EXPECT_EQ(player().iCash, 800);
    EXPECT_EQ(on_server("cash"), 800);
}

TEST_F(LostPlay, CashThatTheServerDidNotTakeIsSentAgainAtTheNextLogin)
{
    settle_in();
    // A dropped connection, an answer of another rtype, and one whose bDone is 0: in none of them
    // has the server confirmed the cash. Each round adds 50, so the rounds expect 750, 800 and
    // 850.
    for (const Mischief& mischief : {Mischief{.kind = Mischief::drop}, Mischief{.reply = R"({"rtype": 999})"},
                                     Mischief{.reply = R"({"rtype": 111, "bDone": 0})"}}) {
        server.misbehave("setPlayerCash.php", mischief);
        scp_player_add_cash(50);
        const double cash = player().iCash;
        scp_schedule_town_save(1);
        drive.wait(8s);
        // The server recovers before the restart. The login then meets an older sum on the server
        // and has to send up the device's own instead of taking that one over.
        server.behave("setPlayerCash.php");
        come_back();
        EXPECT_EQ(player().iCash, cash);
        EXPECT_EQ(on_server("cash"), cash);
    }
}

TEST_F(LostPlay, AnUnconfirmedValueDoesNotUndoLaterPlayOnAnotherDevice)
{
    settle_in();
    scp_player_add_cash(50);
    // Acts as play on another device: more cash, and a time of saving 600 later. The row is now
    // newer than the unconfirmed 750 here and has to win.
    server.db().run("UPDATE players SET cash = 9000, last_saved = last_saved + 600");
    come_back();
    EXPECT_EQ(player().iCash, 9000);
}

TEST_F(LostPlay, ARequestThatIsSentAgainDoesNotLeaveAnOldValueOnTheServer)
{
    settle_in();
    // The first request gets an unreadable answer after a second and is sent again. By then
    // another 50 has been earned, and the repeated request must not put 750 back over the 800.
    server.misbehave("setPlayerCash.php", {.delay = 1s, .reply = "not JSON", .times = 1});
    scp_player_add_cash(50);
    drive.wait(0.3s);
    scp_player_add_cash(50);
    drive.wait(3s);
    EXPECT_EQ(on_server("cash"), 800);
}

TEST_F(LostPlay, WhatIsEarnedInAGapOfTheNetworkGoesUpWhenItReturns)
{
    settle_in();
    drive.set_online(false);
    scp_player_add_cash(50);
    drive.wait(2s);
    // The network returns within the same run, so no restart and no new login helps the 50 on
    // their way.
    drive.set_online(true);
    scp_schedule_town_save(1);
    drive.wait(8s);
    EXPECT_EQ(on_server("cash"), 750);
    EXPECT_FALSE(account_record(1).standing.played_offline);
}

TEST_F(LostPlay, AnUploadIsMarkedDoneOnlyWhenEveryPartOfItArrived)
{
    settle_in();
    const auto upload_now = [this] {
        // Empty until the upload reports, which keeps "not finished" apart from "failed". The
        // callback writes to this local variable, so the wait below has to last until it has run.
        std::optional<bool> is_complete;
        mark_as_not_uploaded(1);
        upload_account(player().iUID, [&](bool complete) { is_complete = complete; });
        drive.until([&] { return is_complete.has_value(); }, "the end of the upload", 30s);
        return *is_complete && !account_record(1).standing.played_offline &&
               !account_record(1).standing.need_upload_data;
    };
    // When the reply is lost, the server may well have taken the cash, but the device cannot know
    // that, so the upload counts as incomplete just like a refused one.
    for (const Mischief& mischief : {Mischief{.kind = Mischief::refuse}, Mischief{.kind = Mischief::lose_reply}}) {
        server.misbehave("setPlayerCash.php", mischief);
        EXPECT_FALSE(upload_now());
        EXPECT_TRUE(account_record(1).standing.played_offline && account_record(1).standing.need_upload_data);
    }
    server.behave("setPlayerCash.php");
    // The failures above can leave the game offline, and the last upload needs it to be online
    // again.
    drive.until(is_online, "the server's return", 60s);
    EXPECT_TRUE(upload_now());
}

TEST_F(LostPlay, ALearnerWithoutATokenStaysOfflineUntilTheNextLogin)
{
    settle_in();
    // A start without the network logs her in from the device alone, so she gets no token from the
    // server.
    come_back(false);
    const std::size_t earlier = server.received().size();
    drive.set_online(true);
    drive.until(is_server_reachable, "the server");
    // The server answers again, yet without a token she does not count as online:
    // is_server_reachable and is_online are different questions.
    EXPECT_FALSE(is_online());

    scp_player_add_cash(50);
    scp_schedule_town_save(1);
    drive.wait(8s);
    const std::vector<local::Request> requests = server.received();
    // Only requests that arrived after the offline start are looked at. Asking for the time is
    // allowed; anything else would be traffic for an account that has not logged in.
    for (std::size_t i = earlier; i < requests.size(); ++i) EXPECT_EQ(requests[i].endpoint, "getTime.php");
    EXPECT_TRUE(account_record(1).standing.played_offline);

    come_back();
    EXPECT_TRUE(is_online());
    EXPECT_EQ(on_server("cash"), 750);
}

TEST_F(LostPlay, AServerThatNeverGotTheTownDoesNotEmptyIt)
{
    // Set before the account is made, so the server knows her cash but never receives a town. The
    // login must not take that gap for an empty town.
    server.misbehave("setPlayerTown.php", {.kind = Mischief::drop});
    settle_in();
    come_back();
    EXPECT_EQ(count<p_building>(), buildings);
}

TEST_F(LostPlay, ATownBuiltByAClockThatIsBehindIsStillTheNewerOne)
{
    start_in_town(drive);
    drive.wait(8s);
    // Puts the server's time of saving a day ahead, as 86400 seconds are 24 hours. The restart
    // lets the device meet that time, so a house built afterwards is newer although the device's
    // clock reads earlier.
    server.db().run("UPDATE players SET last_saved = last_saved + 86400");
    come_back();
    drive.wait(8s);
    // The house now exists only on the device, and would be gone if the server's town were
    // preferred.
    server.misbehave("setPlayerTown.php", {.kind = Mischief::drop});
    build_house();
    come_back();
    EXPECT_EQ(count<p_building>(), buildings);
}

TEST_F(LostPlay, CardsPaidUnseenAtQuittingSurviveAnOnlineLogin)
{
    settle_in();
    player().dTier1Deck = {"1"};
    // The cards may pay in any of three currencies, so the sum is compared. The round is opened
    // but not played, and the restart follows at once.
    const double wealth = player().iCash + player().iXp + player().iSpecial1;
    open_card_reward({.round = {.tier = 1}});
    come_back();
    EXPECT_GT(player().iCash + player().iXp + player().iSpecial1, wealth);
}

TEST_F(LostPlay, ALevelUpThatIsInterruptedIsCelebratedNextTime)
{
    start_in_town(drive);
    scp_player_add_xp(get_start_xp_for_level(3));
    tap_notification(drive, "lvlup");
    drive.until<gui_levelup>();
    // Quits while the window is open. The notification has to return, with both rewards still to
    // be given.
    come_back();
    tap_notification(drive, "lvlup");
    EXPECT_EQ(drive.until<gui_levelup>()->count_rewards, 2);
}

TEST_F(LostPlay, AFullDiskIsReportedAndLeavesTheLastSave)
{
    start_as_offline_guest();
    drive.wait(8s);
    {
        // The disk stays full for as long as this object lives. The restart lies inside the block
        // on purpose, so the save made while quitting fails too, and the 500 saved earlier are
        // what comes back.
        const FullDisk full;
        scp_player_add_cash(50);
        scp_player_save();
        acknowledge(drive, "could not save");
        drive.restart(1min);
    }
    reach_town(drive);
    EXPECT_EQ(player().iCash, 500);
    EXPECT_THAT(stored_mayors(), ElementsAre("Mia"));
}

TEST_F(LostPlay, WhatADiskThatWasFullCouldNotTakeIsSavedOnceItHasRoom)
{
    start_as_offline_guest();
    const std::string cache = account_file("mg_analytics_cache", player().iUID);
    {
        const FullDisk full;
        send_or_cache_session(1, "FIRST SESSION", "1-1-4");
        acknowledge(drive, "could not save");
        send_or_cache_session(1, "SECOND SESSION", "1-1-4");
        drive.wait(6s);
        // The first failure has been reported and acknowledged; a further one while the disk is
        // still full must not bring the message up again.
        EXPECT_FALSE(drive.shows("could not save"));
    }
    drive.wait(6s);
    // Reads a copy of the files and not the game's memory, to prove that both sessions reached the
    // disk. A missing file becomes empty text and fails the checks below.
    const std::string saved = read_file(files_left_now() / cache).value_or("");
    EXPECT_THAT(saved, HasSubstr("FIRST SESSION"));
    EXPECT_THAT(saved, HasSubstr("SECOND SESSION"));
}

TEST_F(LostPlay, AGuestWhoseFilesCannotBeMovedKeepsItsIdAndItsSave)
{
    start_as_offline_guest();
    const UserId local_uid = player().iUID;
    drive.set_online(true);
    drive.until(is_server_reachable, "the server");
    {
        // Registering gives the guest a new id, and her files have to be written under it. When
        // that fails she has to stay whole under the old id; the next start, with room on the
        // disk, moves her.
        const FullDisk full;
        perform_event<_login>(_login::register_current_account);
        acknowledge(drive, "could not save");
    }
    EXPECT_EQ(player().iUID, local_uid);
    come_back();
    EXPECT_NE(player().iUID, local_uid);
    EXPECT_EQ(player().iCash, 500);
}

TEST_F(LostPlay, ATruncatedRegistryAndSaveGiveWayToTheVersionsBefore)
{
    start_as_offline_guest();
    build_house();
    drive.wait(8s);
    // Saves once more, so that the version before the one damaged below already holds the house
    // and the 500.
    scp_player_save();
    const fs::path home = files_left_now();
    const std::string save = account_file("player_save", player().iUID);
    cut_short(home / "accounts.xml");
    cut_short(home / save);

    Driver again{{.home = home}};
    acknowledge(again, "was damaged");
    reach_town(again);
    EXPECT_EQ(player().iCash, 500);
    EXPECT_EQ(count<p_building>(), buildings);
    // The damaged files are put aside under a new name and not overwritten.
    EXPECT_TRUE(files().exists("accounts.xml.kept-1") && files().exists(save + ".kept-1"));
}

TEST_F(LostPlay, APipeInPlaceOfTheSaveHoldsNothingUpAndTheVersionBeforeComesBack)
{
    start_as_offline_guest();
    build_house();
    drive.wait(8s);
    scp_player_save();
    const fs::path home = files_left_now();
    const std::string save = account_file("player_save", player().iUID);
    fs::remove(home / save);
    // Opening a pipe for reading normally blocks until somebody writes to it, so a game that
    // opened its save without a look at the kind of file would hang here.
    ASSERT_EQ(::mkfifo((home / save).c_str(), 0600), 0);

    Driver again{{.home = home}};
    acknowledge(again, "was damaged");
    reach_town(again);
    EXPECT_EQ(player().iCash, 500);
    EXPECT_EQ(count<p_building>(), buildings);
    EXPECT_TRUE(fs::is_fifo(home / (save + ".kept-1")));
}

TEST_F(LostPlay, ASaveThatCannotBeReadIsLeftAsItWasAndComesBackOnceItCan)
{
    start_as_offline_guest();
    build_house();
    drive.wait(8s);
    scp_player_save();
    const fs::path home = files_left_now();
    const fs::path save = home / account_file("player_save", player().iUID);
    const std::string saved = read_file(save).value();
    ::chmod(save.c_str(), 0);
    {
        // Permission bits do not hold back root, so mode 0 alone might not keep the file from
        // being read. Declared before the device, it stays in force until that one has shut down.
        const ObeyPermissions as_a_user;
        Driver again{{.home = home}};
        acknowledge(again, "could not be read");
        reach_town(again);
        // Earns, saves, waits and logs out, which are all moments at which the game could write
        // over the file that it failed to read.
        scp_player_add_cash(50);
        scp_player_save();
        again.wait(8s);
        log_out(again);
    }
    // A file that cannot be read is not a damaged one, so it must not be put aside either.
    EXPECT_FALSE(fs::exists(save.string() + ".kept-1"));
    ::chmod(save.c_str(), 0600);
    EXPECT_EQ(read_file(save), saved);
    Driver later{{.home = home}};
    reach_town(later);
    EXPECT_EQ(player().iCash, 500);
    EXPECT_EQ(count<p_building>(), buildings);
}

TEST_F(LostPlay, TheStandInForALostSaveNeverReplacesTheServersTown)
{
    settle_in();
    // Set before the files are copied, so the copy asks for a bulk upload at its next start. With
    // the save removed, that upload could send the default town in place of the real one.
    change_device_accounts([](DeviceAccounts& device) { device.need_auto_upload = true; });
    const fs::path home = files_left_now();
    fs::remove(home / account_file("player_save", player().iUID));
    {
        Driver offline{{.home = home}};
        reach_town(offline);
        EXPECT_EQ(player().dPlot, player().defaultPlot);
        // Makes the default town look an hour younger than the server's, so a comparison of times
        // alone would let it win.
        offline.skip_time(1h);
        offline.wait(8s);
    }
    Driver again{online({.home = home})};
    reach_town(again);
    EXPECT_EQ(player().iCash, 700);
    EXPECT_EQ(count<p_building>(), buildings);
    EXPECT_EQ(on_server("cash"), 700);
}

TEST_F(LostPlay, TheBulkUploadCarriesAllKindsOfPlayAndEveryFileFollowsTheNewId)
{
    start_as_offline_guest();
    const std::string old_uid = std::to_string(player().iUID);
    scp_player_add_special(3, 0);
    const auto window = practice_window::open(drive, 1, 1);
    window->answer(window->serve(1).at(0));
    window->close(drive);
    send_or_cache_session(1, "SESSION", "1-1-4");
    log_out(drive);
    // Counts files by the id in their names. After the upload none may carry the old id, and as
    // many as before have to carry the new one.
    const auto files_of = [](const std::string& uid) {
        return std::ranges::count_if(files().list(""),
                                     [&](const std::string& name) { return contains_text(name, uid); });
    };
    const auto file_count = files_of(old_uid);

    drive.set_online(true);
    drive.until(is_online, "the server");
    scp_upload_all_account_data();
    drive.wait(1s);
    EXPECT_EQ(files_of(old_uid), 0);
    EXPECT_EQ(files_of(on_server("id").dump()), file_count);

    Json sent = parse_json(server.db().value("SELECT data FROM bulk_uploads").get<std::string>());
    EXPECT_THAT(sent["Minigame_Data"][0]["Time"].get<std::string>(), HasSubstr("SESSION"));
    // The answered word may be listed in either field, so the two are joined and only have to be
    // non-empty together.
    EXPECT_NE(sent["QR_Data"][0].value("words_data", "") + sent["QR_Data"][0].value("shared_words_data", ""), "");
    EXPECT_EQ(server.db().value("SELECT progress FROM achievements WHERE number = ?", {ach::stars.first + 1}), 3);
}

TEST_F(LostPlay, NoSecretOfAWholeSittingReachesTheLog)
{
    const fs::path log = drive.home() / "test.log";
    // Logging starts before the account is made, so that the creation with its new password and
    // token is covered as well.
    log_to_file(log);
    global().debug = true;
    settle_in();
    scp_delayed_context(context_action::reward_cards, {.round = parse_card_round("2")});
    play_cards(drive);
    come_back(false);
    come_back();
    global().debug = true;
    practice_window::open(drive, 1, 1)->close(drive);
    // Garbles three replies from whichever endpoints are asked next, so that the handling of
    // unreadable answers is logged too.
    server.misbehave("*", {.kind = Mischief::garble, .times = 3});
    scp_player_add_cash(5);
    drive.wait(5s);
    log_out(drive);
    write_log(LogLevel::info, "flushes the log");

    const std::string text = read_file(log).value() + files().read("general_logger.xml").value();
    // Shows that the log was really written; the search for secrets would also succeed on an empty
    // text.
    EXPECT_THAT(text, HasSubstr("LoginGame"));
    EXPECT_THAT(text, HasSubstr("XML SAVE FILE"));
    std::vector<std::string> secrets = server.db().column(
        "SELECT token FROM tokens UNION SELECT password FROM players UNION SELECT email FROM players");
    secrets.insert(secrets.end(), {"tulipbox", ".php?"});
    // Empty bodies are left out because an empty string is found in every text and would fail the
    // check below.
    for (const local::Request& request : server.received())
        if (!request.body.empty()) secrets.push_back(request.body);
    for (const std::string& secret : secrets) EXPECT_FALSE(contains_text(text, secret)) << secret;
}

} // namespace
} // namespace wb
