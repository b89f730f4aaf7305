/*
 * Takes guests, stored accounts and refused learners through the login against a local server, and
 * compares up to three views of an account: the running player, the record on the device and the
 * row in the server's players table. A typical test starts a learner in the town, changes the
 * network or makes an endpoint misbehave, restarts and waits for the town again. The login runs
 * during that restart, so whatever should disturb it has to be arranged before. The tests of
 * naming and of the shared tablet need no server and make a Driver of their own.
 */
#include "accounts/_login.hpp"
#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "local_server/database.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "screens/login/fwd.hpp"
#include "server/http/requests.hpp"
#include "support/accounts.hpp"
#include "support/learner.hpp"
#include "town/fwd.hpp"
#include "ui/fwd.hpp"

#include <gmock/gmock.h>
#include <tuple>
#include <utility>

namespace wb {
namespace {

using testing::ElementsAre;

class Login : public OnlineTest {
protected:
    // The text goes into the query as it is, so an expression such as count(*) works as well as a
    // column. The query names no player, so a plain column is only meaningful while the table has
    // a single row.
    Json on_server(const std::string& column) { return server.db().value("SELECT " + column + " FROM players"); }

    void tap_new()
    {
        drive.until_text("New town");
        drive.wait(0.5s);
        drive.tap_text("New town");
    }

    // The network is switched first because the login runs while the game starts; switched
    // afterwards, it would come too late to decide how that login goes.
    void restart(bool is_online)
    {
        drive.set_online(is_online);
        drive.restart(1min);
    }

    /// An account of the server's that then earned 250 without it.
    void play_offline()
    {
        // The server learns of 100 here. The 250 earned after the offline restart make 350 on the
        // device, which is the sum the tests expect after an upload.
        start_in_town(drive, {.cash = 100});
        drive.wait(1s);
        restart(false);
        reach_town(drive);
        scp_player_add_cash(250);
        scp_player_save();
    }

    // Logs in with an address and a password by filling the fields of _login directly. The order
    // matters: reset comes before the fields so that it cannot undo them, and email_login comes
    // last because it acts on them. The password is given in plain text and hashed here, as the
    // server's column holds the digest.
    void sign_in(Driver& device, const std::string& email, const std::string& password)
    {
        device.until<gui_add_profile>();
        destroy_all<gui_profile_terminal>();
        _login& login = the<_login>();
        login.user_event(_login::reset);
        login.email = email;
        login.password = scp_hash_password(password);
        login.importing_account = true;
        login.user_event(_login::email_login);
    }

    // Returns only once the confirmation has gone, so that the caller's next tap meets the screen
    // behind it and not the window.
    void answer(std::string_view message)
    {
        drive.until_text(message);
        drive.wait(1.2s);
        drive.key(Key::back);
        drive.gone<p_gui_user_confirm>();
    }

    Driver drive{online()};
};

TEST_F(Login, ANewGuestGetsAServerAccountAndComesBackToIt)
{
    tap_new();
    reach_town(drive);
    EXPECT_EQ(the<_player>().iUID, on_server("id"));
    // The record on the device holds the password in the same form as the server's row.
    EXPECT_EQ(on_server("password"), account_record(1).identity.pass);
    EXPECT_NE(the<_player>().s_curent_acc_chat, "");
    scp_player_add_cash(40);
    const double cash = the<_player>().iCash;
    const std::string plots = the<_player>().dPlot;
    // Nothing is saved by hand here: the 40 have to be kept by the game itself, in this second or
    // while it quits.
    drive.wait(1s);

    restart(true);
    reach_town(drive);
    // One login request in all: the restart used the stored account, and the server took it at the
    // first try.
    EXPECT_EQ(requests_to("tryLoginUNAP.php"), 1);
    EXPECT_EQ(the<_player>().iCash, cash);
    EXPECT_EQ(the<_player>().dPlot, plots);
    EXPECT_FALSE(account_record(1).standing.played_offline);
}

TEST_F(Login, AnOfflineGuestMeetsTheServerAndKeepsEverything)
{
    restart(false);
    // The names carry characters that need encoding on their way through requests and files: ë, &
    // and %. The mayor arrives in the server's chat_name and the town in user_name.
    start_in_town(drive, {.mayor = "Zoë & Co", .town = "100% Fun", .avatar = 7, .cash = 500});
    const UserId local_uid = the<_player>().iUID;
    const std::string town = the<_player>().dTown;
    EXPECT_TRUE(account_record(1).standing.is_local);

    restart(true);
    reach_town(drive);
    EXPECT_EQ(the<_player>().iUID, on_server("id"));
    EXPECT_EQ(the<_player>().iCash, 500);
    EXPECT_EQ(the<_player>().dTown, town);
    // The guest now lives under the server's id, so a save under the local one would be a leftover
    // copy of her.
    EXPECT_FALSE(files().exists(account_file("player_save", local_uid)));
    EXPECT_FALSE(account_record(1).standing.is_local || account_record(1).standing.need_upload_data);
    EXPECT_EQ(on_server("cash"), 500);
    EXPECT_EQ(on_server("town"), town);
    EXPECT_EQ(on_server("chat_name"), "Zoë & Co");
    EXPECT_EQ(on_server("user_name"), "100% Fun");

    // The first online start turned the guest into a server account; this one logs in to it as it
    // stands. It must neither add a second learner nor lose the names, the cash or the avatar.
    restart(true);
    reach_town(drive);
    EXPECT_THAT(stored_mayors(), ElementsAre("Zoë & Co"));
    EXPECT_EQ(the<_player>().iCash, 500);
    EXPECT_EQ(the<_player>().i_curent_acc_avatar, 7);
}

TEST_F(Login, PlayOfflineIsUploadedAtTheNextLoginWithEveryKeptScore)
{
    play_offline();
    // Two kept scores, parted by a comma. Each goes up in a request of its own, hence the count of
    // 2 below, and the kept value is empty once they are sent.
    scp_set_value_from_player_save_xml(the<_player>().iUID, "mgs_score", "1-30-1700,4-50-1800");

    restart(true);
    reach_town(drive);
    EXPECT_EQ(the<_player>().iCash, 350);
    EXPECT_EQ(on_server("cash"), 350);
    EXPECT_EQ(requests_to("setPlayerScore.php"), 2);
    EXPECT_EQ(scp_get_value_from_player_save_xml(the<_player>().iUID, "mgs_score"), "");
    EXPECT_FALSE(account_record(1).standing.played_offline || account_record(1).standing.need_upload_data);
}

TEST_F(Login, AFailedUploadLosesNothingAndIsTriedAgain)
{
    play_offline();
    // Three kinds of failure: a dropped connection, a refusal, and a well-formed answer whose
    // bDone is 0. The rounds share one account, so a round that lost the 350 or cleared the flags
    // would also show in the next.
    for (const Mischief& mischief : {Mischief{.kind = Mischief::drop}, Mischief{.kind = Mischief::refuse},
                                     Mischief{.reply = R"({"rtype": 111, "bDone": 0})"}}) {
        server.misbehave("setPlayerCash.php", mischief);
        restart(true);
        reach_town(drive, 40s);
        EXPECT_EQ(the<_player>().iCash, 350);
        // Both flags have to stay up after a failure, as they mark the account as one that still
        // has something to upload.
        EXPECT_TRUE(account_record(1).standing.played_offline && account_record(1).standing.need_upload_data);
    }
    server.behave("setPlayerCash.php");
    restart(true);
    reach_town(drive);
    EXPECT_EQ(on_server("cash"), 350);
}

TEST_F(Login, ACreationThatNeverGetsThroughEndsInOneOfflineGuest)
{
    // No number of times is given, so the refusal also lasts through the restart further down. The
    // long limits of 120 seconds leave room for the game to give up on the server and go on
    // without it.
    server.misbehave("addUser.php", {.kind = Mischief::refuse});
    tap_new();
    reach_town(drive, 120s);
    // Failed attempts must not leave accounts behind: one guest, however often the creation was
    // tried.
    EXPECT_EQ(scp_get_number_of_accounts(), 1);
    EXPECT_TRUE(account_record(1).standing.is_local && !account_record(1).standing.is_online);
    scp_player_add_cash(5);
    scp_player_save();

    restart(true); // The upgrade fails the same way.
    reach_town(drive, 120s);
    EXPECT_EQ(scp_get_number_of_accounts(), 1);
    EXPECT_FALSE(account_record(1).standing.is_online);
}

TEST_F(Login, AnUpgradeWhoseReplyIsLostStillMovesTheGuest)
{
    restart(false);
    start_in_town(drive, {.cash = 500});
    // The server carries out the request but its answer gets lost, so a row exists whose id the
    // device has not heard of. The guest has to end up under that row's id with her 500, and not
    // stay under the local one.
    server.misbehave("addUser.php", {.kind = Mischief::lose_reply, .times = 1});
    restart(true);
    reach_town(drive);
    EXPECT_EQ(scp_get_number_of_accounts(), 1);
    EXPECT_EQ(the<_player>().iUID, on_server("id"));
    EXPECT_EQ(the<_player>().iCash, 500);
    EXPECT_TRUE(account_record(1).standing.isGuest);
}

/// A failure that the server owns to is no account made: the guest is not moved under the id she had, and the next
/// attempt makes her account.
TEST_F(Login, AnUpgradeThatTheServerFailsOnIsTriedAgain)
{
    restart(false);
    start_in_town(drive, {.cash = 500});
    server.misbehave("addUser.php", {.reply = R"({"rtype": 993})", .times = 1});
    restart(true);
    reach_town(drive);
    // The failed request and the one that made the account, both within a single start; the
    // offline start before could send none.
    EXPECT_EQ(requests_to("addUser.php"), 2);
    EXPECT_EQ(scp_get_number_of_accounts(), 1);
    EXPECT_EQ(the<_player>().iUID, on_server("id"));
    EXPECT_EQ(the<_player>().iCash, 500);
}

TEST_F(Login, AStoredAccountPlaysOnWhenTheReplyIsMissingOrHalfEmpty)
{
    start_in_town(drive, {.cash = 100});
    // A successful login reply reduced to the id and a valid token. It says nothing of cash, town
    // or names, and what it leaves out must not overwrite the 100 on the device.
    const std::string bare_reply = R"({"rtype": 9, "login": 1, "iUID": )" + on_server("id").dump() +
                                   R"(, "sToken": ")" + server.issue_token(on_server("id")) + R"("})";
    for (const Mischief& mischief : {Mischief{.reply = bare_reply}, Mischief{.kind = Mischief::drop}}) {
        server.misbehave("tryLoginUNAP.php", mischief);
        restart(true);
        reach_town(drive, 30s);
        EXPECT_EQ(the<_player>().iCash, 100);
    }
}

TEST_F(Login, AGuestWhoRegistersInTheTownPlaysOnUnderTheNewId)
{
    restart(false);
    start_in_town(drive, {.cash = 500});
    const UserId local_uid = the<_player>().iUID;
    // These 20 exist only in memory when the id changes, so the move has to take the running
    // player along and not just her last save: 500 + 20 = 520.
    scp_player_add_cash(20); // Not saved yet.
    drive.set_online(true);
    drive.until(is_server_reachable, "the server");
    perform_event<_login>(_login::register_current_account);
    drive.wait(5s);
    scp_player_save();

    // She changes accounts while the town is running, and no second town may open beside the
    // first.
    EXPECT_EQ(count<_town>(), 1);
    EXPECT_EQ(the<_player>().iUID, on_server("id"));
    EXPECT_EQ(the<_player>().iCash, 520);
    EXPECT_EQ(on_server("cash"), 520);
    EXPECT_FALSE(files().exists(account_file("player_save", local_uid)));
}

TEST_F(Login, TheBulkUploadAtStartHandsTheAutomaticLoginItsNewId)
{
    restart(false);
    start_in_town(drive, {.cash = 500});
    // With this flag set, the next start sends the bulk upload, which gives the guest a new id.
    // The automatic login has to go on with that id; a single row on the server shows that it made
    // no further account.
    change_device_accounts([](DeviceAccounts& device) { device.need_auto_upload = true; });
    restart(true);
    reach_town(drive);
    EXPECT_EQ(requests_to("bulkUpdateData.php"), 1);
    EXPECT_EQ(on_server("count(*)"), 1);
    EXPECT_EQ(the<_player>().iUID, on_server("id"));
    EXPECT_EQ(the<_player>().iCash, 500);
}

TEST_F(Login, TwoGuestsMadeAtTheSameMomentBothGetAnAccount)
{
    start_in_town(drive);
    Driver second{online()};
    start_in_town(second);
    EXPECT_EQ(requests_to("addUser.php"), 2); // Their addresses differ although their clocks agree.
    EXPECT_EQ(on_server("count(*)"), 2);

    // Each has a secret of its own, and none is the password that the game used to give every guest.
    EXPECT_EQ(on_server("count(DISTINCT password)"), 2);
    // The server stores digests, so the old shared password has to be looked for by its digest.
    const std::string old_guest_digest = scp_hash_password("tulipbox");
    EXPECT_EQ(server.db().value("SELECT count(*) FROM players WHERE password = ?", {old_guest_digest}), 0);
}

TEST_F(Login, AnAccountIsBroughtToASecondDevice)
{
    start_in_town(drive, {.mayor = "Ana", .cash = 320});
    drive.wait(1s);

    // The guest's password was made by the game. Replacing it with the digest of a known one lets
    // the second device sign in as a person would.
    server.db().run("UPDATE players SET password = ?", {scp_hash_password("a password of Ana's")});

    Driver second{online()};
    sign_in(second, on_server("email"), "a password of Ana's");
    reach_town(second);
    EXPECT_THAT(stored_mayors(), ElementsAre("Ana"));
    EXPECT_EQ(the<_player>().iCash, 320);
    // She has played before, so the tutorial must not start again on the new device.
    EXPECT_FALSE(account_record(1).prompts.bPlayTutorial);
    EXPECT_EQ(requests_to("tryLoginUNAP.php"), 1);
}

TEST(NewLearner, AnUnnamedLearnerIsNamedInTheLanguageSheStartsInAndKeepsTheName)
{
    const struct {
        const char* language;
        const char* town;
        const char* mayor;
    } languages[] = {{"en", "Town ", "Mayor "}, {"es", "Ciudad ", "Alcalde "}, {"hi", "शहर ", "मेयर "}};
    for (const auto& [language, town, mayor] : languages) {
        Driver drive;
        drive.until<gui_profile_terminal>();
        // The language has to be set before the town is started, because the empty names below are
        // filled in at that point, in the language then in use.
        scp_set_lang(language);
        start_in_town(drive, {.mayor = "", .town = ""});
        // A copy, because the restart below loads the record anew and the names from before are
        // needed for comparison.
        const AccountProfile named = account_record(1).profile;
        EXPECT_TRUE(named.city.starts_with(town)) << named.city;
        EXPECT_TRUE(named.chat.starts_with(mayor)) << named.chat;

        // The conversion to std::string makes this a comparison of text; two const char pointers
        // would be compared by address.
        scp_set_lang(language == std::string("en") ? "es" : "en");
        drive.restart();
        reach_town(drive);
        EXPECT_EQ(account_record(1).profile.city, named.city);
        EXPECT_EQ(account_record(1).profile.chat, named.chat);
    }
}

TEST(SharedTablet, TheLearnerWhoPlayedLastComesBackByHerself)
{
    Driver drive;
    start_in_town(drive, {.mayor = "Ana", .town = "Apple Bay"});
    const UserId ana = the<_player>().iUID;
    log_out(drive);
    start_in_town(drive, {.mayor = "Bo", .town = "Boat Town"}); // The newest guest logs in automatically.
    log_out(drive);
    drive.wait(1s);
    // Ana is the older account but now the last one played. A start that picked the newest guest
    // would open Bo's town, so the restart below tells the two rules apart.
    drive.tap_text("Ana");
    reach_town(drive);
    ASSERT_EQ(the<_player>().iUID, ana);

    drive.restart();
    reach_town(drive);
    EXPECT_EQ(the<_player>().iUID, ana) << "not her brother's town";
}

TEST_F(Login, EveryRefusalIsExplainedAndLeadsBackToTheProfiles)
{
    start_in_town(drive, {.cash = 1});
    log_out(drive);
    // The changes are applied to the same row in turn and add up, which is why the third lifts the
    // ban before it spoils the password. 1810 seconds are 30 minutes and 10 seconds; the spare ten
    // let the login take a moment before fewer than 30 minutes remain.
    const std::pair<std::string, const char*> refusals[] = {
        {"banned_until = " + std::to_string(unix_time() + 1810), "30 minute(s)"},
        {"banned_until = " + std::to_string(unix_time() + 5 * 3600), "5 hour(s)"},
        {"banned_until = 0, password = 'other'", "don't match"},
        {"email = 'other'", "The server has a problem"},
    };
    for (const auto& [change, message] : refusals) {
        server.db().run("UPDATE players SET " + change);
        // Mia is the mayor that start_in_town names when the test gives none.
        drive.tap_text("Mia");
        answer(message);
        reach_profiles(drive);
        EXPECT_FALSE(global().is_login) << message;
    }
}

TEST_F(Login, ABanOfMinutesIsToldInMinutesInEveryLanguage)
{
    // Only the English text says "hour(s)", which the minutes replace; the other languages name the unit their way.
    start_in_town(drive, {.cash = 1});
    log_out(drive);
    for (const auto& [language, minutes, hours] :
         {std::tuple{"es", "30 minuto(s)", "5 hora(s)"}, std::tuple{"hi", "30 मिनट में", "5 घंटे में"}}) {
        scp_set_lang(language);
        // Each pass overwrites banned_until, so the minutes and the hours are told apart on the
        // same account without lifting the ban in between.
        for (const auto& [left, message] : {std::pair{1810, minutes}, std::pair{5 * 3600, hours}}) {
            server.db().run("UPDATE players SET banned_until = " + std::to_string(unix_time() + left));
            drive.tap_text("Mia");
            answer(message);
            reach_profiles(drive);
        }
    }
}

} // namespace
} // namespace wb
