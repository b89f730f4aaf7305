/*
 * Drives the event log, the analytics calls and the device report through a client with a local
 * server. Results are read back from the server's database, from the requests it received and from
 * the list of recent analytics. The event log tests act as user 7, whose player and token are set
 * up by hand, while the last test lets an online town run by itself for a minute.
 */
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "data/_meta.hpp"
#include "drive/virtual_device.hpp"
#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "server/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "server/telemetry/event_log.hpp"
#include "server/telemetry/obj_android_stats.hpp"
#include "support/client_stage.hpp"
#include "support/learner.hpp"

#include <gmock/gmock.h>

namespace wb {
namespace {

using testing::ElementsAre;

constexpr const char* upload = "setEventHistory.php";

class EventLog : public ClientTest {
protected:
    EventLog() { sign_in(); }

    // The token is issued for the same id the player carries. restart calls this again, once the
    // connection is back.
    void sign_in()
    {
        create<_Logger>();
        const Ref<_player> player = create<_player>();
        player->iUID = 7;
        player->i_curent_acc_online = true;
        global().login_token = server.issue_token(7);
    }

    void restart()
    {
        drive.restart();
        drive.until(is_online, "the connection");
        sign_in();
    }

    Json stored(const std::string& column = "data") { return server.db().column("SELECT " + column + " FROM events"); }
};

TEST_F(EventLog, SurvivesARestartAndIsUploadedOnce)
{
    // Forced offline, the events are kept without a single request, so the restart below finds
    // both still waiting.
    global().runtime_force_offline = true;
    scp_log_event("MG_Enter", "a & b + <c> 100%");
    scp_log_event("MGFinish", "second");
    drive.wait(1s);
    EXPECT_EQ(requests_to(upload), 0);

    restart();
    load_event_log();
    // Loading twice must not queue the events twice, and the load after the second restart must
    // find nothing left to send. Hence one request in all, with two events in it.
    load_event_log();
    drive.wait(1s);
    restart();
    load_event_log();
    drive.wait(1s);
    EXPECT_EQ(requests_to(upload), 1);
    EXPECT_EQ(stored(), (Json{"a & b + <c> 100%", "second"}));
    // An emptied log is written to its file as "-1", not as an empty list.
    EXPECT_EQ(xmlGetData(xmlFromFile("general_logger.xml", true), "root.event_logs"), "-1");

    scp_log_event("LoginGame", "third");
    EXPECT_TRUE(server.received(upload).back().json("events").contains("E1"));
}

TEST_F(EventLog, KeepsWhatIsAddedDuringAnUpload)
{
    // The delay holds the first upload open for a second, so the event logged half a second in
    // arrives while it is under way. Finishing that upload must remove only what it carried, or
    // "second" would be lost.
    server.misbehave(upload, {.delay = 1s});
    scp_log_event("LoginGame", "first");
    drive.wait(0.5s);
    scp_log_event("MG_Enter", "second");
    drive.wait(3s);
    EXPECT_EQ(stored(), (Json{"first", "second"}));
}

TEST_F(EventLog, GivesUpAfterSixRefusalsUntilTheNextRun)
{
    server.misbehave(upload, {.reply = R"({"rtype": 151, "bDone": 0})"});
    scp_log_event("LoginGame", "first");
    // A new event does not hurry the next try: after 29 seconds the count is still one. The longer
    // wait brings it to six, the first try included.
    drive.wait(29s);
    scp_log_event("MG_Enter", "second");
    EXPECT_EQ(requests_to(upload), 1);
    drive.wait(200s);
    EXPECT_EQ(requests_to(upload), 6);

    server.behave(upload);
    restart();
    the<_player>().iUID = 8;
    // Both events were logged as user 7. Restamping has to come before loading, because loading
    // sends them, and the rows must carry the new id 8.
    restamp_event_log();
    load_event_log();
    drive.step();
    EXPECT_EQ(stored("user_id"), (Json{"8", "8"}));
}

TEST_F(EventLog, TheNetworksReturnUploadsButLeavesTheAccountMarked)
{
    const int record = add_account_record();
    // The record gets the player's id, 7, so that playing offline is marked on this account as
    // well as on the player.
    change_account(record, [](AccountRecord& record) { record.identity.user_id = 7; });
    global().is_login = true;
    drive.set_online(false);
    drive.step(2);
    EXPECT_TRUE(the<_player>().i_current_played_offline);
    EXPECT_TRUE(account_record(record).standing.played_offline);
    scp_log_event("MG_Enter", "offline");

    global().is_really_online = false;
    drive.set_online(true);
    drive.wait(4s);
    // The event keeps the state it was logged in, so it is stored as offline although it is sent
    // online. Uploading events does not settle the account's own data, so both marks on the record
    // stay.
    EXPECT_EQ(stored("was_online"), Json{"0"});
    EXPECT_TRUE(account_record(record).standing.played_offline);
    EXPECT_TRUE(account_record(record).standing.need_upload_data);
}

class Analytics : public ClientTest {
protected:
    const AnalyticsRecord& last() const { return recent_analytics().back(); }
};

TEST_F(Analytics, TheSwitchStopsNamedEventsButNotErrorEvents)
{
    EXPECT_FALSE(Analytics_SendEvent(""));
    Analytics_SendEvent("ShowSettings", as_screen_view);
    EXPECT_EQ(last(), (AnalyticsRecord{"ScreenView", "ShowSettings"}));
    scp_event_param("Exit", {{"Round", "2"}});
    // The parameters are nested as text: the event name is the key, and its value is a string
    // holding escaped JSON.
    EXPECT_EQ(last().value, R"({"Exit":"{\"Round\":\"2\"}"})");

    global().send_tracking = false;
    // The call returns true even with tracking off, so the result does not tell whether anything
    // was reported. The count of one is the screen view from above.
    EXPECT_TRUE(Analytics_SendEvent("ShowSettings"));
    EXPECT_EQ(times_reported("ShowSettings"), 1);
    firebase_analytics_event("error_QR_system", 5);
    EXPECT_EQ(last(), (AnalyticsRecord{"error_QR_system", "5"}));
}

TEST_F(Analytics, NamesStoreItemsAndCards)
{
    the<_meta>().store_anames_list = {"Home", "Shop", "Fun", "Deco"};
    // Levels are lettered like spreadsheet columns: 0 to 25 give A to Z, 26 to 701 give AA to ZZ,
    // and 702 starts at AAA. The item's second field picks the store name, so 0 gives "Home" and 3
    // below gives "Deco".
    for (const auto& [level, letters] : {std::pair{0, "A"}, {25, "Z"}, {26, "AA"}, {701, "ZZ"}, {702, "AAA"}}) {
        scp_tracking_building_info_select({"Big Red House", 0, level});
        EXPECT_EQ(last().value, std::string("BuildHomeBigRedHouse") + letters + "Select");
    }
    scp_tracking_building_placed({"Oak Tree", 3, 2});
    EXPECT_EQ(last().value, "BuildDecoOakTreePlace");
    scp_tracking_get_reward_card("Pot of Gold", 2);
    // Only the first space becomes an underscore. The 2 puts "G_" before the name, and the 3 below
    // adds nothing.
    EXPECT_EQ(last().value, "RC_G_Pot_of Gold");
    scp_tracking_get_reward_card("Coins", 3);
    EXPECT_EQ(last().value, "RC_Coins");
}

using DeviceReport = ClientTest;

TEST_F(DeviceReport, LittleMemorySwitchesAPhoneToLowRam)
{
    constexpr double megabyte = 1024 * 1024;
    const struct {
        bool isPC;
        double total, available;
        bool low;
    } cases[] = {{false, 700, 300, true}, {false, 2000, 100, true}, {false, 768, 128, false}, {true, 700, 100, false}};
    for (const auto& device : cases) {
        global().isPC = device.isPC;
        global().isLowram = false;
        // The hardware has to be in place before the object is created, since creating it is what
        // sets isLowram.
        drive.device().hardware = {.ram_total = device.total * megabyte, .ram_available = device.available * megabyte};
        create<obj_android_stats>()->destroy();
        EXPECT_EQ(global().isLowram, device.low) << device.total << " MB";
    }
}

TEST_F(DeviceReport, IsSentOnceAndOnlyForALearnerWhoIsLoggedIn)
{
    // Neither call sends: at the first nobody is logged in, and logging in afterwards does not
    // make the same object send.
    create<obj_android_stats>()->user_event(obj_android_stats::send_report);
    global().is_login = true;
    perform_event<obj_android_stats>(obj_android_stats::send_report);
    EXPECT_EQ(requests_to("deviceMetrics.php"), 0);

    destroy_all<obj_android_stats>();
    global().isPC = false;
    global().login_id = 7;
    global().login_token = server.issue_token(7);
    drive.device().hardware.properties["CPU_ABI"] = "arm64";
    create<obj_android_stats>()->user_event(obj_android_stats::send_report);
    const Json report = parse_json(server.db().value("SELECT report FROM device_reports", {}, "").get<std::string>());
    EXPECT_EQ(report.size(), 34);
    // A property the device lacks is reported as "0". Memory is text in megabytes with two
    // decimals: 4,000,000,000 bytes divided by 1024 * 1024 gives 3814.70.
    EXPECT_THAT(
        (std::vector<std::string>{report["CPU_ABI"], report["CPU_ABI2"], report["RAM_Total"], report["Screen_Res"]}),
        ElementsAre("arm64", "0", "3814.70", "1280x720"));
}

using Telemetry = OnlineTownTest;

TEST_F(Telemetry, AFirstMinuteOnlineLeavesTheLoginAndTheDeviceReportOnTheServer)
{
    drive.wait(60s);
    const UserId learner = the<_player>().iUID;
    // The whole table is compared, so a second event within the minute would fail the test. The id
    // is text in this table but a number in device_reports.
    EXPECT_EQ(server.db().rows("SELECT name, user_id FROM events"),
              Json::array({{{"name", "LoginGame"}, {"user_id", std::to_string(learner)}}}));
    EXPECT_EQ(server.db().column("SELECT user_id FROM device_reports"), Json::array({learner}));
    for (const AnalyticsRecord& record : recent_analytics()) EXPECT_NE(record.kind, "NonFatal") << record.value;
}

} // namespace
} // namespace wb
