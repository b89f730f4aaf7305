// The client through real libcurl, against the local server on a real socket.
#include "core/globals.hpp"
#include "local_server/loopback_server.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "server/http/http_controller.hpp"
#include "server/http/requests.hpp"
#include "support/client_stage.hpp"

#include <gmock/gmock.h>

namespace wb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Loopback : public OnlineTest {
protected:
    Loopback()
    {
        makes_up_endpoints = true;
        // Requests are refused while offline, so the connection has to stand before a test sends
        // anything.
        drive.until([] { return global().is_really_online; }, "the connection");
    }

    DriverOptions over_the_socket() const
    {
        DriverOptions options = client_stage();
        options.server = loopback.url();
        return options;
    }

    // Replies over a real socket take no fixed number of frames, so this waits for callbacks
    // rather than for a time. The count covers all callbacks since the test began, not just the
    // new ones.
    void until_calls(std::size_t count)
    {
        drive.until([&] { return caller->events.size() >= count; }, "the callbacks");
    }

    // Members are built in the order of their declaration. The driver's options need the loopback
    // server's address, so loopback must stay above drive; it is also destroyed after it.
    local::LoopbackServer loopback{server};
    Driver drive{over_the_socket()};
    Ref<Listener> caller = create<Listener>();
};

TEST_F(Loopback, EachKindOfRequestHasItsHeaders)
{
    // The first probe leaves before there is a token, and its version header reads NA. The
    // requests further down carry 1.7.0 and the token.
    const local::Request probe = server.received("getTime.php").front();
    EXPECT_EQ(probe.header("VLR"), "NA");
    EXPECT_FALSE(probe.headers.contains("auth-token"));

    drive.step(4);
    global().login_token = "secret";
    // Each & takes three bytes as %26, so the body grows to 60,000 bytes.
    const std::string long_text(20'000, '&');
    server.misbehave("*", {.reply = R"({"rtype": 139, "bDone": 1})"});
    scp_http_request({caller, 1}, "get.php", {{"name", "a&b c+é"}});
    scp_http_request_post({caller, 1}, "form.php", {{"text", long_text}});
    scp_http_request_jpost({caller, 1}, "json.php", R"({"a":1})");
    // The three requests share event 1 because the order of their replies does not matter here,
    // just that all have come.
    until_calls(3);
    EXPECT_EQ(caller->bDone, 1) << "also from a reply that the server compressed";

    const local::Request get = server.received("get.php").at(0);
    const local::Request form = server.received("form.php").at(0);
    const local::Request json = server.received("json.php").at(0);
    for (const local::Request& request : {get, form, json}) {
        EXPECT_EQ(request.header("Device-Type"), "PC");
        EXPECT_EQ(request.header("Device-Version"), "1.0");
        EXPECT_EQ(request.header("VLR"), "1.7.0");
        EXPECT_EQ(request.header("User-Agent"), "Wordborough PC");
        EXPECT_EQ(request.header("auth-token"), "secret");
        EXPECT_EQ(request.header("high-latency"), "0");
    }
    EXPECT_THAT((std::vector{get.method, form.method, json.method}), ElementsAre("GET", "POST", "POST"));

    EXPECT_EQ(get.text("name"), "a&b c+é");
    // The GET announces a length although its text travels in the address: the built query's size
    // plus one.
    EXPECT_EQ(get.header("Content-Length"), std::to_string(1 + build_query({{"name", "a&b c+é"}}).size()));
    EXPECT_EQ(get.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(get.header("Cache-Control"), "max-age=0");
    EXPECT_EQ(get.header("Accept-Encoding"), "");

    EXPECT_EQ(form.text("text"), long_text);
    EXPECT_EQ(form.header("Connection"), "keep-alive");
    EXPECT_EQ(form.header("Accept-Encoding"), "gzip,deflate,sdch");
    EXPECT_THAT(form.header("Accept"), HasSubstr("text/html"));

    EXPECT_EQ(json.body, R"({"a":1})");
    EXPECT_EQ(json.header("Content-Type"), "application/json");
    EXPECT_EQ(json.header("Cache-Control"), "");
}

TEST_F(Loopback, ResendsKeepTheirKindAndShareOneLimit)
{
    server.misbehave("form.php", {.kind = Mischief::refuse, .times = 4});
    scp_http_request_post({caller, 1}, "form.php", {{"a", "1"}});
    until_calls(1);

    drive.until(is_online, "the connection");
    // Four of the ten shared resends went to form.php, which then succeeded without giving them
    // back. Six are left for json.php, so it is sent seven times before the caller hears of the
    // failure and the counter returns to 0.
    server.misbehave("json.php", {.kind = Mischief::refuse});
    scp_http_request_jpost({caller, 2}, "json.php", "{}");
    until_calls(2);

    EXPECT_EQ(requests_to("form.php"), 1 + 4);
    EXPECT_EQ(requests_to("json.php"), 1 + 6);
    // A resend must repeat body and content type, or a form would arrive empty and JSON would
    // arrive as a form.
    EXPECT_EQ(server.received("form.php").back().body, "a=1");
    EXPECT_EQ(server.received("json.php").back().header("Content-Type"), "application/json");
    EXPECT_THAT(caller->events, ElementsAre(1, 2));
    EXPECT_EQ(caller->bDone, -1);
    EXPECT_EQ(the<_HTTP>().cur_retry, 0);
}

TEST_F(Loopback, NoSecretReachesTheLog)
{
    const std::filesystem::path log = drive.home() / "test.log";
    log_to_file(log);
    global().login_token = "SECRET-token";
    // The word is planted in the token, the posted digest and the replies: as plain text, as a
    // key, as the type itself and as a value beside error types. The first entry covers a transfer
    // that fails.
    const Mischief mischiefs[] = {
        {.kind = Mischief::refuse},
        {.reply = "SECRET-reply"},
        {.reply = R"({"SECRET": 1})"},
        {.reply = R"({"rtype": "SECRET"})"},
        {.reply = R"({"rtype": 997, "value": "SECRET"})"},
        {.reply = R"({"rtype": 998, "value": "SECRET"})"},
        {.reply = R"({"rtype": 999, "value": "SECRET"})"},
    };
    for (const Mischief& mischief : mischiefs) {
        server.misbehave("login.php", mischief);
        // Forced, because the refused transfer of the first round may have left the client
        // offline.
        scp_http_request({caller, 1}, "login.php", {{"pass", "SECRET-digest"}}, true);
        // Waits for the request rather than for an event, since replies such as 998 and 999 make
        // no callback.
        drive.until([&] { return !the<_HTTP>().awaits_reply_for({caller, 1}); }, "the end of the request");
    }
    // Without this line the messages before it might not be in the file when it is read.
    write_log(LogLevel::warning, "flushes the log");

    const std::string text = read_file(log).value();
    // Proves that the log was written at all; an empty file would pass the next check.
    EXPECT_THAT(text, HasSubstr("Server error 999 from login.php"));
    EXPECT_THAT(text, Not(HasSubstr("SECRET")));
}

} // namespace
} // namespace wb
