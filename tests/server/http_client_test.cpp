/*
 * Exercises the request layer against a scripted local server: what it refuses, how often it
 * resends, when it tells the caller, and how it loses and regains the connection.
 * server.misbehave() sets how an endpoint answers, and the driver's steps let time pass until
 * replies reach the caller's list of events. Resends are counted in cur_retry of _HTTP, which all
 * requests share, so one request's failures use up another's allowance. The last tests cover a
 * client without a server and the hand-over at start-up.
 */
#include "core/globals.hpp"
#include "drive/virtual_device.hpp"
#include "server/http/game_data.hpp"
#include "server/http/http_controller.hpp"
#include "server/http/reply_counter.hpp"
#include "server/http/requests.hpp"
#include "support/client_stage.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace wb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Type 139 copies bDone and calls back, so a success shows as 1 where a request that was given up
// leaves -1.
constexpr const char* stored = R"({"rtype": 139, "bDone": 1})";

class HttpClient : public ClientTest {
protected:
    Ref<Listener> caller = create<Listener>();
};

TEST_F(HttpClient, RefusesRequestsWhileOfflineUnlessForced)
{
    server.misbehave("a.php", {.reply = stored});
    global().runtime_force_offline = true;
    EXPECT_EQ(scp_http_request({caller, 1}, "a.php"), request_refused);
    // The last argument forces the request out. Event 1 is absent below because a refused request
    // makes no callback; its return value is the only sign.
    EXPECT_NE(scp_http_request({caller, 2}, "a.php", {}, true), request_refused);
    drive.wait(1s);
    EXPECT_THAT(caller->events, ElementsAre(2));
    EXPECT_EQ(caller->bDone, 1);
}

TEST_F(HttpClient, TellsTheCallerOnlyOnceWhenAResendSucceeds)
{
    // Each round is sent three times, two failures and a success, which makes six requests. The
    // failures add up to a cur_retry of 4, as a success takes nothing off. The kind doubles as the
    // event number.
    for (const auto kind : {Mischief::refuse, Mischief::garble}) {
        // A refused transfer takes the connection down, and a request made while offline would be
        // turned away instead of sent.
        drive.until(is_online, "the connection");
        server.misbehave("setEventHistory.php", {.kind = kind, .times = 2});
        global().login_token = server.issue_token(7);
        scp_http_request_post({caller, kind}, "setEventHistory.php?", {{"events", "{}"}});
        drive.wait(1s);
    }
    EXPECT_THAT(caller->events, ElementsAre(Mischief::refuse, Mischief::garble));
    EXPECT_EQ(requests_to("setEventHistory.php"), 6);
    EXPECT_EQ(the<_HTTP>().cur_retry, 4) << "a success does not lower the shared count";
}

TEST_F(HttpClient, KeepsTheLimitUntilSomebodyHasBeenTold)
{
    server.misbehave("a.php", {.reply = "not JSON"});
    scp_http_request({}, "a.php");
    drive.wait(2s);
    // One request and ten resends. Without a caller nobody hears of the failure, so the counter
    // stays at its limit.
    EXPECT_EQ(requests_to("a.php"), 11);

    scp_http_request({caller, 3}, "a.php");
    drive.step();
    // With the allowance used up, the first bad reply ends this request within a single step.
    // Telling the caller is what sets the counter back to 0.
    EXPECT_THAT(caller->events, ElementsAre(3));
    EXPECT_EQ(caller->bDone, -1);
    EXPECT_EQ(the<_HTTP>().cur_retry, 0);
}

TEST_F(HttpClient, IgnoresTheRepliesOfForgottenRequests)
{
    server.misbehave("a.php", {.delay = 0.5s, .reply = stored});
    const int replies = the<_HTTP>().in_count;
    scp_http_request({caller, 1}, "a.php");
    forget_http_requests();
    drive.wait(1s);
    EXPECT_THAT(caller->events, IsEmpty());
    // The reply comes after half a second, when its request is already forgotten, and is not even
    // counted as received.
    EXPECT_EQ(the<_HTTP>().in_count, replies);
}

TEST_F(HttpClient, LosesTheConnectionWithAFailedTransferAndFindsItAgain)
{
    server.misbehave("*", {.kind = Mischief::refuse});
    drive.until([] { return !global().is_really_online; }, "the loss");
    EXPECT_EQ(scp_http_request({caller, 1}, "a.php"), request_refused);

    server.behave("*");
    // An hour's jump uses up the pause between probes, so the next one has to succeed within four
    // seconds.
    drive.skip_time(1h);
    drive.until([] { return global().is_really_online; }, "the next probe", 4s);
    EXPECT_NEAR(static_cast<double>(global().server_time), drive.device().calendar, 2);
}

TEST_F(HttpClient, DoesNotFloodASilentServerWithProbes)
{
    server.misbehave("*", {.kind = Mischief::drop});
    global().is_really_online = false;
    // The question is asked on each of 60 frames, but asking must not send a probe each time.
    for (int frame = 0; frame < 60; ++frame, drive.step()) EXPECT_FALSE(is_online());
    EXPECT_LE(requests_to("getTime.php"), 3);
}

TEST_F(HttpClient, AsksAServerThatStaysAwayEverMoreRarelyAndFindsItWhenItIsBack)
{
    server.misbehave("*", {.kind = Mischief::refuse});
    drive.until([] { return !global().is_really_online; }, "the loss");
    const int before = requests_to("getTime.php");
    const auto four_minutes = frames_in(240s);
    for (int frame = 0; frame < four_minutes; ++frame, drive.step()) is_online();
    // Each probe is sent again ten times, as every request is.
    EXPECT_LT(requests_to("getTime.php") - before, 200);

    server.behave("*");
    // This limit also bounds how far the pause between probes may grow.
    drive.until([] { return is_online(); }, "the server", 35s);
}

TEST_F(HttpClient, GameDataSurvivesAnyTypedText)
{
    // The text mixes characters that mean something in a form body or address (& + % = # ?) with
    // quotes, which JSON must escape, and a letter of two bytes in UTF-8.
    const std::string typed = "Tom & Jerry + 100% \"é\"=#?";
    get_game_data({}, {"alliance", "search"}, {{"query", typed}});
    get_game_data({}, {"alliance", "user_feed", 12}, {{"query", typed}});
    get_game_data({}, {"alliance", "mine"});
    set_game_data({}, {"user_mission", "update", 5}, {{"rule", 1}});
    get_game_data({}, {"tts", "get"});

    const auto sent = [&](const std::string& operation) { return server.received(operation).at(0); };
    const local::Request search = sent("getGameData.php alliance/search");
    // Both reads go through get_game_data(), but a search is sent as POST and the feed below as
    // GET.
    EXPECT_EQ(search.method, "POST");
    EXPECT_EQ(search.json("message"), (Json{{"user_id", 0},
                                            {"payload_type", "alliance"},
                                            {"payload_subtype", "search"},
                                            {"lang", "en"},
                                            {"payload_object", {{"query", typed}}}}));
    const local::Request feed = sent("getGameData.php alliance/user_feed");
    EXPECT_EQ(feed.method, "GET");
    EXPECT_EQ(feed.json("message")["payload_object"]["query"], typed);
    EXPECT_EQ(feed.json("message")["payload_id"], 12);
    // The user id is a text here and a number in the search above. Making the two alike would
    // change what the server is sent.
    EXPECT_EQ(sent("getGameData.php alliance/mine").json("message")["user_id"], "0");
    EXPECT_FALSE(sent("setGameData.php user_mission/update").json("message").contains("lang"));
    // An operation without an id sends an empty text for it.
    EXPECT_EQ(sent("getGameData.php tts/get").json("message")["payload_id"], "");
}

TEST_F(HttpClient, TheReplyCounterCallsBackOnceAtItsCount)
{
    ReplyCounter counter;
    counter.scp_ex_callback_setup(3, {caller, 6});
    // A second setup while the first is pending changes nothing: the count stays 3 and the event
    // 6. The fourth call below shows that the callback is not repeated.
    counter.scp_ex_callback_setup(1, {caller, 7});
    counter.scp_ex_callback_function();
    counter.scp_ex_callback_function();
    EXPECT_THAT(caller->events, IsEmpty());
    counter.scp_ex_callback_function();
    counter.scp_ex_callback_function();
    EXPECT_THAT(caller->events, ElementsAre(6));
}

TEST(HttpClientWithoutServer, SendsNothingEvenWhenForced)
{
    Driver drive(client_stage());
    // Long enough to outlast the three seconds that start-up waits for a server.
    drive.wait(4s);
    EXPECT_FALSE(is_online());
    EXPECT_EQ(scp_http_request({}, "getTime.php", {}, true), request_refused);
    EXPECT_EQ(the<_HTTP>().out_count, 0);
}

using HandOver = OnlineTest;

TEST_F(HandOver, FollowsTheFirstAnswerAndAsksForTheVersionsOnce)
{
    Driver drive(online());
    // The limit of 0.2 seconds shows that an answer ends the wait at once, well before the three
    // seconds granted to a silent server.
    drive.until([] { return global().did_startup; }, "the hand-over", 0.2s);
    // Verifying again after the hand-over must not ask for the versions a second time.
    the<_HTTP>().scp_verify_online(true);
    drive.step(3);
    EXPECT_EQ(requests_to("getVersioning.php"), 1);
}

TEST_F(HandOver, WaitsThreeSecondsForASilentServer)
{
    server.misbehave("*", {.kind = Mischief::drop});
    Driver drive(online());
    // The two waits enclose the limit: not yet handed over at 2.8 seconds, done by 3.2.
    drive.wait(2.8s);
    EXPECT_FALSE(global().did_startup);
    drive.wait(0.4s);
    EXPECT_TRUE(global().did_startup);
    EXPECT_EQ(requests_to("getMOTD.php"), 0);
}

} // namespace
} // namespace wb
