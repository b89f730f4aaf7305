/*
 * Plays short word games against a local server and checks which copy of a learner's word levels
 * wins, the server's or the one in the player's file. Opening a window can fetch the server's
 * copy, and closing it uploads the new one. As long as an upload is unconfirmed, the file carries
 * a mark that keeps a later fetch from replacing it. The tests drop, delay or refuse answers and
 * then compare levels, request counts, elapsed time and that mark.
 */
#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "learning/account_learning.hpp"
#include "learning/progress.hpp"
#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "player/save_sections.hpp"
#include "server/http/requests.hpp"
#include "server/replies/learning_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/learner.hpp"
#include "support/practice_window.hpp"

namespace wb {
namespace {

constexpr int pictures = 4;
constexpr int cat = 100;
const std::string upload = "setQRDataNew.php";
const std::string download = "getQRDataNew.php";

class RecyclerOnline : public OnlineTownTest {
protected:
    Ref<practice_window> open(int minigame = 4) { return practice_window::open(drive, minigame, pictures); }

    static ModuleFile file() { return {pictures, the<_player>().iUID}; }

    /// One game in which a word is answered right; returns the level it then has.
    int play(int minigame = 4)
    {
        const auto window = open(minigame);
        drive.wait(1s);
        window->answer(cat);
        const int level = window->record(cat)->level;
        window->close(drive);
        return level;
    }

    // A word without a record gives -1, so a cleared server can be told from a word that is there
    // at level 0.
    int level_on_server()
    {
        const std::string words = server.db().value("SELECT words FROM recycler_shared", {}, "");
        for (const WordRecord& record : parse_word_records(words))
            if (record.id == cat) return record.level;
        return -1;
    }
};

TEST_F(RecyclerOnline, AnAcceptedCloseLetsTheNextGameTakeTheServersNewerCopy)
{
    play();
    EXPECT_EQ(level_on_server(), 1);
    EXPECT_EQ(server.received(upload).back().text("catdiff"), "1-1");
    EXPECT_FALSE(file().played_while_offline(4));
    EXPECT_TRUE(the<_QR_system>().is_shutdown);

    const int uploads = requests_to(upload);
    // The last number is the word's level. Level 3 exists only on the server here, so the 4
    // returned by the final game is 3 + 1 and shows that the server's copy was taken; the file's
    // own level 1 would have given 2.
    server.db().run("UPDATE recycler_shared SET words = '4-1.1-100-5-3'");
    drive.wait(30s);
    EXPECT_EQ(requests_to(upload), uploads);

    // A refusal of someone else's upload brings back no data that the server has since replaced.
    server.misbehave(upload, {.reply = R"({"rtype": 137, "bDone": 0})", .times = 1});
    scp_http_request_post({Target::all<_player>(), no_event}, upload, {{"id", std::to_string(the<_player>().iUID)}});
    drive.wait(30s);
    EXPECT_EQ(requests_to(upload), uploads + 1);
    EXPECT_EQ(play(), 4);
}

TEST_F(RecyclerOnline, WhatWasPlayedOfflineIsNotOverwritten)
{
    play();
    drive.set_online(false);
    play();
    drive.set_online(true);
    drive.until(is_online, "the connection");
    EXPECT_EQ(play(), 3);
    // The one download belongs to the first game. A marked file is used without asking the server,
    // so the levels run 1, 2, 3 across the three games.
    EXPECT_EQ(requests_to(download), 1);
    EXPECT_EQ(level_on_server(), 3);
}

TEST_F(RecyclerOnline, NobodyWaitsForTheServerAfterAnOfflineLogin)
{
    drive.set_online(false);
    drive.restart();
    reach_town(drive);
    drive.set_online(true);
    drive.until(is_server_reachable, "the connection");
    const Seconds start = uptime();
    play();
    EXPECT_LT(uptime() - start, 3s);
    EXPECT_TRUE(file().played_while_offline(4));
}

TEST_F(RecyclerOnline, AUselessOrLateAnswerFallsBackOnTheFile)
{
    play();
    // With the server's row gone, level 2 can only come from the file's level 1 plus the right
    // answer.
    server.db().run("DELETE FROM recycler_shared");
    server.misbehave(download, {.reply = R"({"rtype": 37, "QRData": 5})", .times = 1});
    EXPECT_EQ(play(), 2);

    server.misbehave(download, {.delay = 7s});
    const auto window = open();
    window->answer(cat);
    // Opening gives up after about five seconds, and four more carry the test past the answer's
    // delay of seven. The server's copy has level 2 at most, so applying the late answer would
    // undo the 3.
    drive.wait(4s);
    EXPECT_EQ(window->record(cat)->level, 3);
    EXPECT_EQ(std::ranges::count(recent_analytics(), "error_QR_system", &AnalyticsRecord::kind), 2);
}

TEST_F(RecyclerOnline, AFetchBehindAnUnansweredUploadWaitsFiveSecondsInAll)
{
    server.misbehave(upload, {.kind = Mischief::drop, .times = 1});
    // Destroying the window at once leaves the upload made on opening unanswered, and the next
    // fetch has to queue behind it.
    open()->destroy();
    const Seconds start = uptime();
    open();
    EXPECT_NEAR((uptime() - start).count(), 5, 0.3);
    EXPECT_EQ(requests_to(download), 1);

    drive.wait(10s);
    EXPECT_EQ(requests_to(upload), 2);
    EXPECT_EQ(level_on_server(), 0);
}

TEST_F(RecyclerOnline, ARefusedUploadIsGivenUpAndKeepsItsMark)
{
    server.misbehave(upload, {.reply = R"({"rtype": 137, "bDone": 0})"});
    open();
    drive.wait(40s);
    EXPECT_EQ(requests_to(upload), 1 + 5);
    EXPECT_TRUE(file().played_while_offline(4));
    EXPECT_TRUE(account_record(current_account_index()).standing.need_upload_data); // Left to the bulk upload.
}

TEST_F(RecyclerOnline, ALateAnswerToAnOlderUploadDoesNotConfirmTheClosingOne)
{
    server.misbehave(upload, {.delay = 3s, .times = 1});
    const auto window = open();
    drive.wait(1s);
    server.misbehave(upload, {.kind = Mischief::drop});
    const Seconds start = uptime();
    // The older upload's answer arrives about two seconds into closing. If it counted, closing
    // would end then; instead the window waits some 21 seconds for its own upload, and the mark
    // stays.
    window->close(drive);
    EXPECT_NEAR((uptime() - start).count(), 21, 0.5);
    EXPECT_TRUE(file().played_while_offline(4));

    server.behave(upload);
    drive.until([] { return !file().played_while_offline(4); }, "the repeated upload");
}

TEST_F(RecyclerOnline, ClosingBeforeTheDataHasComeLosesNothing)
{
    play();
    server.misbehave(download, {.delay = 3s, .times = 1});
    // Launching does not wait for the data, so the window is closed while the fetch is still under
    // way. Level 2 in the next game means that the earlier 1 survived.
    practice_window::launch(4, pictures)->close(drive);
    EXPECT_EQ(play(), 2);
}

TEST_F(RecyclerOnline, AResetHoldsWhetherOrNotTheServerHearsOfIt)
{
    play();
    drive.set_online(false);
    scp_reset_qr_data_for_account(the<_player>().iUID, false);
    EXPECT_EQ(game_progress(the<_player>().player_data_xml, 4).of_module, 0);
    drive.set_online(true);
    drive.until(is_online, "the connection");
    // The server was not told of the reset and had level 1 from the first game; taking its copy
    // would give 2 here.
    EXPECT_EQ(play(), 1);

    scp_reset_qr_data_for_account(the<_player>().iUID, true);
    EXPECT_TRUE(the<_player>().force_eval_game);
    drive.wait(1s);
    EXPECT_EQ(level_on_server(), -1);
    EXPECT_FALSE(file().played_while_offline(4));
}

TEST_F(RecyclerOnline, TheBulkUploadSendsEachSectionAndTheProgressComesBack)
{
    drive.set_online(false);
    play(4);
    play(12);
    drive.set_online(true);
    drive.until(is_online, "the connection");
    EXPECT_EQ(scp_upload_all_qr_data_for_minigame(pictures, the<_player>().iUID, {}), 2);
    EXPECT_EQ(scp_upload_all_qr_data_for_minigame(1, the<_player>().iUID, {}), 0);
    EXPECT_TRUE(scp_upload_all_qr_progression_data({}));
    drive.wait(1s);
    EXPECT_EQ(server.received(upload).back().text("catdiff"), "1.1-4");
    // Minigames 4 and 12 practise the same module and share the word's record, so one right answer
    // in each adds up to 2.
    EXPECT_EQ(level_on_server(), 2);

    const std::string sent = progress_upload(1, last_minigame());
    forget_game_progress(the<_player>().player_data_xml);
    const auto write_progress = [](const std::optional<RecyclerProgressAnswer>& answer) {
        if (answer && answer->done) scp_write_progress_data_from_server_to_xml(answer->progress_data);
    };
    scp_http_request(on_answer<RecyclerProgressAnswer>(first<_login>(), write_progress), "getMGsQRProgress.php",
                     {{"id", std::to_string(the<_player>().iUID)}});
    drive.wait(1s);
    EXPECT_EQ(progress_upload(1, last_minigame()), sent);
}

} // namespace
} // namespace wb
