/*
 * Tests the upload of accounts played offline, against a local server whose replies can be delayed
 * or replaced. Guests are written straight into the account store and the save files, then
 * uploaded through the admin page or by a direct call. The checks compare three places: the queue
 * of waiting accounts, the account records on the device and the rows or requests on the server. A
 * last test checks the registered upload work without a server.
 */
#include "accounts/_uploader.hpp"
#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/bulk_upload.hpp"
#include "accounts/gui_admin_page.hpp"
#include "data/xml/xml.hpp"
#include "local_server/database.hpp"
#include "platform/files.hpp"
#include "screens/login/fwd.hpp"
#include "support/accounts.hpp"
#include "support/learner.hpp"

namespace wb {
namespace {

class BulkUpload : public OnlineTest {
protected:
    BulkUpload() { drive.until<gui_add_profile>(); }

    /// A guest made and played without the server. The record has no address yet.
    void store_local_guest(int number, const std::string& town = "1-0-0-0")
    {
        // The quote in the name has to survive the JSON on its way to the server. The cash equals
        // the guest's number, which later tells whose data arrived.
        const int index = store_account(900 + number, "Kid \"" + std::to_string(number));
        change_account(index, [](AccountRecord& record) {
            record.standing.is_local = record.standing.need_upload_data = true;
            record.standing.is_online = false;
        });
        files().write(account_file("player_save", 900 + number), "<root><player><iCash>" + std::to_string(number) +
                                                                     "</iCash><dTown>" + town +
                                                                     "</dTown></player></root>");
    }

    void open_admin_page()
    {
        // The waits let each screen settle before the next tap, which goes to a fixed place.
        drive.wait(0.6s);
        drive.tap({56, 52});
        drive.wait(1.2s);
        drive.tap({406, 128});
        drive.wait(1.2s);
    }

    // Counts the accounts the upload would still take, which is not the same as those marked
    // played_offline.
    static int waiting() { return static_cast<int>(scp_get_all_played_offline_account_index().size()); }

    Driver drive{online()};
};

TEST_F(BulkUpload, TheAdminPageUploadsInBatchesAndEachGuestGetsItsOwnId)
{
    drive.wait(0.6s);
    for (int number = 1; number <= 7; ++number) store_local_guest(number);
    // The delay holds the progress text on the screen long enough to be seen.
    server.misbehave("bulkUpdateData.php", {.delay = 1s});
    open_admin_page();
    drive.shot("admin_page.png");
    drive.tap_text("Upload");
    drive.until_text("5/7");
    drive.shot("admin_page_uploading.png");
    drive.until_text("Everything is uploaded");

    // Seven guests go up in two requests, not seven.
    EXPECT_EQ(requests_to("bulkUpdateData.php"), 2);
    EXPECT_EQ(waiting(), 0);
    for (int index = 1; index <= 7; ++index) {
        // account_uid now gives the id from the server. Finding cash 3 under the id of account 3
        // shows that the ids were not mixed up between guests.
        const Json row = server.db().row("SELECT cash, chat_name FROM players WHERE id = ?", {account_uid(index)});
        EXPECT_EQ(row, (Json{{"cash", index}, {"chat_name", "Kid \"" + std::to_string(index)}}));
        // The save is looked up under the new id, so it must have moved along with the account.
        EXPECT_EQ(scp_get_value_from_player_save_xml(account_uid(index), "iCash"), std::to_string(index));
    }
}

TEST_F(BulkUpload, ARefusalOrAMissingIdLeavesTheAccountWaiting)
{
    store_local_guest(1);
    // The first reply refuses. The second reports success but names no id, and without one the
    // guest cannot become a server account.
    for (const char* reply : {R"({"rtype": 165, "bDone": 0})", R"({"rtype": 165, "bDone": 1})"}) {
        server.misbehave("bulkUpdateData.php", {.delay = 0.3s, .reply = reply});
        scp_upload_all_account_data();
        scp_upload_all_account_data(); // One batch at a time.
        drive.wait(1s);
        EXPECT_EQ(waiting(), 1);
        EXPECT_FALSE(account_record(1).standing.is_online);
    }
    // One request for each of the two replies: the second call in each round found a batch under
    // way and sent nothing.
    EXPECT_EQ(requests_to("bulkUpdateData.php"), 2);
}

TEST_F(BulkUpload, AServerAccountNobodyIsSignedInToWaitsForItsOwnLogin)
{
    const int registered = store_account(4321, "Signed out");
    change_account(registered, [](AccountRecord& record) { record.standing.need_upload_data = true; });
    store_local_guest(1);
    scp_upload_all_account_data();
    drive.wait(1s);

    // The registered account is left out of the count although it is still marked played_offline,
    // as checked below.
    EXPECT_EQ(waiting(), 0);
    EXPECT_FALSE(account_record(2).standing.is_local); // The guest was not held up behind it.
    EXPECT_TRUE(account_record(registered).standing.played_offline);
    EXPECT_EQ(server.received("bulkUpdateData.php").back().json_body().count("4321"), 0);
}

TEST_F(BulkUpload, AnAccountTooLargeForAnyBatchIsSetAside)
{
    // A town of 65000 characters is more than a batch takes.
    store_local_guest(1, std::string(65000, '1'));
    store_local_guest(2);
    scp_upload_all_account_data();
    drive.until_text("has too much data");
    // The large account leaves the queue but stays local, so it neither blocks the second guest
    // nor passes for uploaded.
    EXPECT_EQ(waiting(), 0);
    EXPECT_TRUE(account_record(1).standing.is_local);
    EXPECT_FALSE(account_record(2).standing.is_local);
}

TEST_F(BulkUpload, TheSwitchesAreStoredAtOnce)
{
    open_admin_page();
    EXPECT_TRUE(drive.shows("Nothing new to upload"));
    drive.tap({710, 230});
    drive.tap({710, 370});
    // Read while the page is still open, so the switches cannot be relying on its closing to be
    // saved.
    const Xml on_disk = xml_from_text(*files().read("accounts.xml"));
    EXPECT_EQ(xml_int(on_disk, "root.accounts.need_auto_upload"), 1);
    EXPECT_EQ(xml_int(on_disk, "root.accounts.always_need_password"), 1);

    drive.key(Key::back);
    drive.wait(1s);
    // The back key must not take away the panel from which the admin page was opened.
    EXPECT_TRUE(exists<gui_front_info>());
    drive.tap({1180, 75});
    drive.gone<gui_admin_page>();
}

// A feature whose registration was lost would leave its part of every account on the device for good.
TEST(AccountUploads, EveryPartHasOneFeatureThatSendsIt)
{
    std::vector<AccountUploadPart> sent;
    for (const AccountUploadWork& work : registered_account_uploads()) sent.push_back(work.part);
    // Sorted because the order of registration does not matter. Comparing whole lists catches a
    // part registered twice as well as one left out.
    std::ranges::sort(sent);
    EXPECT_EQ(sent,
              (std::vector{AccountUploadPart::scores, AccountUploadPart::learning, AccountUploadPart::game_sessions}));
}

} // namespace
} // namespace wb
