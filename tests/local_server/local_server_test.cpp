/*
 * Drives LocalServer through handle, mostly without a socket, and checks the decoded bodies, the
 * stored rows and the lists of faults and unknown endpoints. Small handlers registered below give
 * the tests something to call: one fails after writing, one counts its runs, one echoes the user.
 * The last two tests go further, binding a real loopback port and running two game drivers against
 * one shared server.
 */
#include "core/globals.hpp"
#include "local_server/feature.hpp"
#include "local_server/loopback_server.hpp"
#include "support/client_stage.hpp"

#include <gmock/gmock.h>

namespace wb::local {
namespace {

// Writes before it throws, so a missing row afterwards proves a rollback.
Json store_then_fail(Call& call)
{
    call.db.run("INSERT INTO settings VALUES ('half', 'done')");
    throw std::runtime_error("on purpose");
}

/// Counts its calls in the settings.
Json count_call(Call& call)
{
    // The first run inserts '1' and later ones add 1 to it, so the answer shows how often the
    // handler really ran.
    call.db.run("INSERT INTO settings VALUES ('calls', '1') ON CONFLICT (key) DO UPDATE SET value = value + 1");
    return {{"calls", call.db.value("SELECT value FROM settings WHERE key = 'calls'")}};
}

Json who_am_i(Call& call)
{
    return {{"user", call.user}, {"payload_id", call.payload_id()}};
}

// Nothing else refers to this object: constructing it is what makes the endpoints known. The two
// marked open answer without a token, while test/me.php keeps the default access and needs one.
const Feature for_these_tests({
    .endpoints = {{"test/fail.php", store_then_fail, Access::open},
                  {"test/me.php", who_am_i},
                  {"test/count.php", count_call, Access::open}},
    .game_data = {{"test", "me", 56, who_am_i}},
});

// Drops the status code, so callers recognise a refusal by its rtype. Without a token the header
// is still sent, but empty.
Json get(LocalServer& server, const std::string& path, const std::string& token = "")
{
    return decode_json(server.handle({.url = "http://host/" + path, .headers = {{"Auth-Token", token}}}, 0).body);
}

TEST(LocalServer, ServesAUsersDataOnlyWithTheirToken)
{
    LocalServer server;
    const std::string token = server.issue_token(7);
    EXPECT_EQ(get(server, "test/me.php?id=7", token)["user"], 7);
    EXPECT_EQ(get(server, "test/me.php?id=8", token)["rtype"], 999);
    EXPECT_EQ(get(server, "test/me.php?id=7", "guess")["rtype"], 999);
    EXPECT_EQ(get(server, "test/me.php?id=0")["rtype"], 999);

    // The user id is pasted in as raw JSON, so a caller can pass a number or a quoted string.
    const auto message = [](const std::string& user) {
        return R"(getGameData.php?message={"payload_type":"test","payload_subtype":"me","payload_id":3,"user_id":)" +
               user + "}";
    };
    EXPECT_EQ(get(server, message("8"), token)["rtype"], 999);
    // A quoted "7" must match the token's user just as the number does.
    EXPECT_EQ(get(server, message("\"7\""), token),
              (Json{{"rtype", 56}, {"type", "test"}, {"subtype", "me"}, {"user", 7}, {"payload_id", 3}}));

    // A later login supersedes the token.
    const std::string newer = server.issue_token(7);
    EXPECT_EQ(get(server, "test/me.php?id=7", token)["rtype"], 999);
    EXPECT_EQ(get(server, message("7"), token)["rtype"], 999);
    EXPECT_EQ(get(server, "test/me.php?id=7", newer)["user"], 7);
}

// A request sent again under its key, after its answer was lost, is answered as the first was and done only once;
// the key is the sender's own, and a key another token names, or none, is a request of its own. A token that is no
// valid one keeps no answers of its own.
TEST(LocalServer, TakesARequestSentAgainUnderItsKeyOnce)
{
    LocalServer server;
    const std::string mia = server.issue_token(1);
    const std::string leo = server.issue_token(2);
    // An empty token stands for Mia's, and an empty key leaves the header out altogether.
    const auto call = [&](const std::string& key, const std::string& token = "") {
        HttpRequest request{.url = "http://host/test/count.php",
                            .headers = {{"auth-token", token.empty() ? mia : token}}};
        if (!key.empty()) request.headers[std::string(request_key_header)] = key;
        return decode_json(server.handle(request, 0).body)["calls"];
    };
    EXPECT_EQ(call("a1"), "1");
    EXPECT_EQ(call("a1"), "1");
    EXPECT_EQ(call("a1", leo), "2");
    EXPECT_EQ(call("b2"), "3");
    EXPECT_EQ(call(""), "4");
    EXPECT_EQ(call(""), "5");
    // The count has reached 5 by now, yet the answer kept for this key is still the first one.
    EXPECT_EQ(call("a1"), "1");
    EXPECT_EQ(call("z9", "made up"), "6");
    EXPECT_EQ(call("z9", "made up too"), "6") << "made-up tokens share the answers kept without one";

    // What failed and was undone is done when it comes again.
    HttpRequest failing{.url = "http://host/test/fail.php", .headers = {{std::string(request_key_header), "c3"}}};
    server.handle(failing, 0);
    server.handle(failing, 0);
    // Two faults mean the handler ran twice; a replayed failure would have left one.
    EXPECT_EQ(server.faults().size(), 2U);
}

TEST(LocalServer, UndoesAHandlerThatFails)
{
    LocalServer server;
    // A failing handler gives 998, distinct from the 999 of a refused request.
    EXPECT_EQ(get(server, "test/fail.php")["rtype"], 998);
    EXPECT_EQ(server.db().value("SELECT value FROM settings WHERE key = 'half'"), nullptr);
    EXPECT_THAT(server.faults(), testing::ElementsAre("test/fail.php: on purpose"));

    get(server, "nowhere.php?a=%");
    // Recorded without its query, whose stray percent sign is no complete escape.
    EXPECT_THAT(server.unknown_endpoints(), testing::ElementsAre("nowhere.php"));
}

TEST(LocalServer, KeepsItsStoreBetweenRuns)
{
    const Driver folder(empty_stage());
    // The explicit length keeps the bytes after the embedded zero; without it the string would end
    // at "PK".
    const std::string bytes("PK\0\xff", 4);
    std::string token;
    {
        // This server is destroyed at the end of the block, so the next one can know the token and
        // file only from the folder.
        LocalServer server(folder.home() / "server");
        token = server.issue_token(7);
        server.publish("a.zip", bytes);
    }
    LocalServer server(folder.home() / "server");
    EXPECT_EQ(get(server, "test/me.php?id=7", token)["user"], 7);
    EXPECT_EQ(server.handle({.url = "http://host/files/a.zip"}, 0).body, bytes);
    EXPECT_EQ(server.handle({.url = "http://host/files/b.zip"}, 0).code, 404);
}

TEST(LocalServer, RefusesAPortThatIsTaken)
{
    LocalServer server;
    const LoopbackServer running(server);
    // Asserted, because the port is parsed from this text next.
    ASSERT_TRUE(running.url().starts_with("http://127.0.0.1:"));
    const int port = std::stoi(running.url().substr(running.url().rfind(':') + 1));
    EXPECT_THROW(LoopbackServer(server, port), std::runtime_error);
}

using SharedServer = OnlineTest;

TEST_F(SharedServer, GivesTwoGamesOneClock)
{
    Driver first(online(client_stage()));
    Driver second(online(client_stage()));
    first.skip_time(24h);
    first.wait(4s);
    const std::int64_t time = global().server_time;
    second.wait(4s);
    EXPECT_EQ(global().server_time, time);
    // Rules out two clocks that agree only because the skip did nothing; 23 hours instead of 24
    // leaves slack.
    EXPECT_GT(time, unix_time() + 23 * 3600);
}

} // namespace
} // namespace wb::local
