#include "local_server/database.hpp"
#include "local_server/local_server.hpp"
#include "local_server/loopback_server.hpp"

#include "speech/engines.hpp"
#include "support/raw_connection.hpp"
#include "support/speech_clips.hpp"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <thread>

namespace wb::local {
namespace {

using namespace std::chrono_literals;

// One learner holds hundreds of connections open and trickles a header line into sixteen more every two seconds; the
// others' requests are still answered, and her idle connections are closed.
TEST(LoopbackServer, ConnectionsHeldOpenStarveNobody)
{
    LocalServer server;
    const LoopbackServer loopback(server);
    const int port = std::stoi(loopback.url().substr(loopback.url().rfind(':') + 1));
    std::vector<std::unique_ptr<RawConnection>> idle, trickling;
    for (int i = 0; i < 500; ++i) idle.push_back(std::make_unique<RawConnection>(port));
    for (int i = 0; i < 16; ++i) {
        trickling.push_back(std::make_unique<RawConnection>(port));
        trickling.back()->say("GET /getTime.php HTTP/1.1\r\n");
    }
    std::jthread trickle([&](std::stop_token stop) {
        for (int line = 0; !stop.stop_requested(); ++line) {
            for (auto& connection : trickling) connection->say("X-Line-" + std::to_string(line) + ": 1\r\n");
            std::this_thread::sleep_for(2s);
        }
    });

    for (int learner = 0; learner < 3; ++learner) {
        RawConnection mine(port);
        ASSERT_TRUE(mine.connected);
        mine.say("GET /getTime.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        EXPECT_THAT(mine.answer(10s), testing::StartsWith("HTTP/1.1 200")) << "learner " << learner;
    }
    EXPECT_EQ(idle.front()->answer(10s), "") << "closed unanswered";
    trickle.request_stop();
}

// More learners than the server holds trickle their requests in, a header line each half second, never pausing: each
// is closed when its request's time is up, the oldest first when a learner comes beyond the most, and the learners'
// requests are answered.
TEST(LoopbackServer, ATrickledRequestIsCutAtItsDeadline)
{
    LocalServer server;
    const LoopbackServer loopback(server, 0, {.most_connections = 32, .whole_request = 3s});
    const int port = std::stoi(loopback.url().substr(loopback.url().rfind(':') + 1));
    std::vector<std::unique_ptr<RawConnection>> trickling;
    for (int i = 0; i < 48; ++i) {
        trickling.push_back(std::make_unique<RawConnection>(port));
        trickling.back()->say("GET /getTime.php HTTP/1.1\r\n");
    }
    std::jthread trickle([&](std::stop_token stop) {
        for (int line = 0; !stop.stop_requested(); ++line) {
            for (auto& connection : trickling) connection->say("X-Line-" + std::to_string(line) + ": 1\r\n");
            std::this_thread::sleep_for(500ms);
        }
    });
    for (int learner = 0; learner < 3; ++learner) {
        RawConnection mine(port);
        mine.say("GET /getTime.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        EXPECT_THAT(mine.answer(10s), testing::StartsWith("HTTP/1.1 200")) << "learner " << learner;
    }
    EXPECT_EQ(trickling.back()->answer(10s), "");
    EXPECT_TRUE(trickling.back()->closed) << "the newest trickle is cut too";
    trickle.request_stop();
}

// A classmate fills every place with requests whose long answers she never reads: each is closed when its answer's
// time is up, the oldest first when a learner comes beyond the most, and the learners' requests are answered.
TEST(LoopbackServer, AnswersNobodyReadsHoldNoPlace)
{
    LocalServer server;
    server.misbehave("getMOTD.php", {.reply = std::string(16 << 20, 'a')});
    const LoopbackServer loopback(server, 0, {.most_connections = 16, .whole_answer = 3s});
    const int port = std::stoi(loopback.url().substr(loopback.url().rfind(':') + 1));
    std::vector<std::unique_ptr<RawConnection>> unread;
    for (int i = 0; i < 16; ++i) {
        unread.push_back(std::make_unique<RawConnection>(port, 1024));
        unread.back()->say("GET /getMOTD.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    // Until every answer is made, however slowly the machine makes them, and on its way.
    for (int waited = 0; server.received("getMOTD.php").size() < unread.size() && waited < 300; ++waited)
        std::this_thread::sleep_for(100ms);
    std::this_thread::sleep_for(1s);
    for (int learner = 0; learner < 3; ++learner) {
        RawConnection mine(port);
        mine.say("GET /getTime.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        EXPECT_THAT(mine.answer(2s), testing::StartsWith("HTTP/1.1 200")) << "learner " << learner;
    }
    std::this_thread::sleep_for(3s);
    unread.back()->answer(5s);
    EXPECT_TRUE(unread.back()->closed) << "the newest unread answer is cut too";
}

// A classmate opens connections until the server's process can open no more files, and closes them again: the server
// takes connections as before, and the next request is answered.
TEST(LoopbackServer, RunningOutOfFilesStopsNoLaterRequest)
{
    const auto burst_then_ask = [] {
        LocalServer server;
        const LoopbackServer loopback(server);
        const int port = std::stoi(loopback.url().substr(loopback.url().rfind(':') + 1));
        // Made while files can still be opened, connected once none can.
        rlimit files{};
        ::getrlimit(RLIMIT_NOFILE, &files);
        const rlimit none{0, files.rlim_max};
        std::vector<int> sockets(8);
        for (int& socket : sockets) socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        ::setrlimit(RLIMIT_NOFILE, &none);
        for (const int socket : sockets) ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        std::this_thread::sleep_for(500ms);
        for (const int socket : sockets) ::close(socket);
        ::setrlimit(RLIMIT_NOFILE, &files);

        RawConnection again(port);
        again.say("GET /getTime.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        std::_Exit(again.answer(5s).starts_with("HTTP/1.1 200") ? 0 : 1);
    };
    EXPECT_EXIT(burst_then_ask(), testing::ExitedWithCode(0), "Too many open files");
}

// What is not a request is answered with its error and closed, and the server goes on serving; a body that curl
// announces first is asked for.
TEST(LoopbackServer, AnswersWhatIsNotARequestWithItsError)
{
    LocalServer server;
    const LoopbackServer loopback(server);
    const int port = std::stoi(loopback.url().substr(loopback.url().rfind(':') + 1));
    const std::pair<std::string, std::string> cases[] = {
        {"HELLO\r\n\r\n", "HTTP/1.1 400"},
        {"GET /getTime.php HTTP/1.1\r\nNo colon here\r\n\r\n", "HTTP/1.1 400"},
        {"POST /getTime.php HTTP/1.1\r\nContent-Length: -4\r\n\r\n", "HTTP/1.1 400"},
        {"POST /getTime.php HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n", "HTTP/1.1 413"},
        {"POST /getTime.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 411"},
        {"GET /getTime.php HTTP/1.1\r\nX-Long: " + std::string(100'000, 'a') + "\r\n\r\n", "HTTP/1.1 431"},
        {"GET /getTime.php HTTP/1.1\r\nX-Long: " + std::string(65'600, 'a') + "\r\n\r\n", "HTTP/1.1 431"},
        {"PUT /getTime.php HTTP/1.1\r\n\r\n", "HTTP/1.1 404"},
    };
    for (const auto& [request, error] : cases) {
        RawConnection hostile(port);
        hostile.say(request);
        EXPECT_THAT(hostile.answer(5s), testing::StartsWith(error)) << request.substr(0, 60);
        EXPECT_TRUE(hostile.closed);
    }

    RawConnection announcing(port);
    const std::string form = "x=" + std::string(4000, 'b');
    announcing.say("POST /getTime.php HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\nContent-Length: " +
                   std::to_string(form.size()) + "\r\n\r\n");
    EXPECT_EQ(announcing.answer(1s), "HTTP/1.1 100 Continue\r\n\r\n");
    announcing.say(form);
    EXPECT_THAT(announcing.answer(5s), testing::StartsWith("HTTP/1.1 200"));
}

// A classmate who sends from another address of the loopback network each time is still the one computer she is on:
// she makes no more accounts in an hour than from one address.
TEST(LoopbackServer, EveryLoopbackAddressIsOneComputer)
{
    LocalServer server;
    const LoopbackServer loopback(server);
    const int port = std::stoi(loopback.url().substr(loopback.url().rfind(':') + 1));
    const auto make_account = [port](int n) {
        const std::string from = "127.1." + std::to_string(n / 200) + "." + std::to_string(n % 200 + 1);
        RawConnection connection(port, 0, from.c_str());
        connection.say("GET /addUser.php?e=learner" + std::to_string(n) +
                       "%40class.test&p=secret&g=0 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        return connection.answer(5s);
    };
    for (int n = 0; n < 60; ++n) ASSERT_THAT(make_account(n), testing::HasSubstr("\"bFail\":false")) << n;
    EXPECT_THAT(make_account(60), testing::HasSubstr("\"bFail\":true"));
}

// A classmate sends large requests on many connections and never ends them: beyond what they may hold in all, the
// oldest is let go, and a learner's request is answered.
TEST(LoopbackServer, RequestsUnderWayHoldNoMoreThanTheirShare)
{
    LocalServer server;
    const LoopbackServer loopback(server, 0, {.most_held_bytes = 1 << 20});
    const int port = std::stoi(loopback.url().substr(loopback.url().rfind(':') + 1));
    std::vector<std::unique_ptr<RawConnection>> unfinished;
    for (int i = 0; i < 4; ++i) {
        unfinished.push_back(std::make_unique<RawConnection>(port));
        unfinished.back()->say("POST /getTime.php HTTP/1.1\r\nContent-Length: 1000000\r\n\r\n" +
                               std::string(400'000, 'x'));
        std::this_thread::sleep_for(100ms);
    }
    unfinished.front()->answer(500ms);
    EXPECT_TRUE(unfinished.front()->closed) << "the oldest";
    EXPECT_EQ(unfinished.back()->answer(100ms), "");
    EXPECT_FALSE(unfinished.back()->closed) << "the newest sends on";
    RawConnection mine(port);
    mine.say("GET /getTime.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_THAT(mine.answer(5s), testing::StartsWith("HTTP/1.1 200"));
}

/// A request that the ear takes seconds over: five cats said one after another, with as much padding beside them.
std::string slow_recording(std::size_t padding = 0)
{
    const std::vector<std::int16_t> cat = decode_clip(read_file(speech_clips / "cat.wav").value_or("")).value().samples;
    std::vector<std::int16_t> said;
    for (int time = 0; time < 5; ++time) said.insert(said.end(), cat.begin(), cat.end());
    Json asked;
    asked["audio"]["content"] = encode_samples(said);
    if (padding > 0) asked["padding"] = std::string(padding, 'x');
    return asked.dump();
}

std::string post(const std::string& endpoint, const std::string& token, const std::string& body)
{
    return "POST /" + endpoint + " HTTP/1.1\r\nHost: 127.0.0.1\r\nauth-token: " + token +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A classmate's large request waits for the ear, which takes seconds: another large one is asked to come again later
// rather than held beside it, a learner's small one is answered meanwhile, and the large one is taken once the first
// is answered.
TEST(LoopbackServer, WholeRequestsNotYetAnsweredHoldNoMoreThanTheirShare)
{
    LocalServer server;
    server.db().run("INSERT INTO players (email) VALUES ('ana@example.com')");
    const std::string token = server.issue_token(1);
    const LoopbackServer loopback(server, 0, {.most_held_bytes = 1 << 20});
    const int port = std::stoi(loopback.url().substr(loopback.url().rfind(':') + 1));
    RawConnection heard(port);
    heard.say(post("getSTTCloud.php", token, slow_recording(600'000)));
    std::this_thread::sleep_for(300ms);
    RawConnection large(port);
    large.say(post("getTime.php", token, std::string(600'000, ' ')));
    EXPECT_THAT(large.answer(5s), testing::StartsWith("HTTP/1.1 503"));
    RawConnection mine(port);
    mine.say("GET /getTime.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_THAT(mine.answer(5s), testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(heard.answer(60s), testing::StartsWith("HTTP/1.1 200"));
    RawConnection again(port);
    again.say(post("getTime.php", token, std::string(600'000, ' ')));
    EXPECT_THAT(again.answer(5s), testing::StartsWith("HTTP/1.1 200"));
}

// A classmate fills every place with requests that wait for a thread, behind a recording that the only one hears: a
// learner who comes then takes the place of the newest of them, which is called off unanswered, and her turn comes
// after one of the classmate's.
TEST(LoopbackServer, ALearnerWhoHoldsEveryPlaceMakesWayWithHerOwn)
{
    LocalServer server;
    server.db().run("INSERT INTO players (email) VALUES ('ana@example.com')");
    const std::string token = server.issue_token(1);
    const LoopbackServer loopback(server, 0, {.most_connections = 8, .handlers = 1});
    const int port = std::stoi(loopback.url().substr(loopback.url().rfind(':') + 1));
    RawConnection heard(port);
    heard.say(post("getSTTCloud.php", token, slow_recording()));
    std::this_thread::sleep_for(300ms);
    std::vector<std::unique_ptr<RawConnection>> waiting;
    for (int i = 0; i < 7; ++i) {
        waiting.push_back(std::make_unique<RawConnection>(port));
        waiting.back()->say("GET /getTime.php HTTP/1.1\r\nHost: 127.0.0.1\r\nauth-token: " + token + "\r\n\r\n");
    }
    std::this_thread::sleep_for(300ms);

    RawConnection mine(port);
    mine.say("GET /getTime.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_THAT(mine.answer(60s), testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(waiting.back()->answer(1s), "");
    EXPECT_TRUE(waiting.back()->closed) << "the newest of hers";
    for (int i = 0; i < 6; ++i) EXPECT_THAT(waiting[i]->answer(5s), testing::StartsWith("HTTP/1.1 200")) << i;
    const std::vector<Request> times = server.received("getTime.php");
    ASSERT_EQ(times.size(), 7u);
    EXPECT_EQ(times[1].header("auth-token"), "") << "the learner's turn came after one of hers";
}

// Made-up tokens earn no turns of their own: requests under seven of them, behind a recording, wait as one learner's
// would. A learner whose token has been answered before takes the place of the newest of them, and her turn comes
// after one of theirs.
TEST(LoopbackServer, MadeUpTokensShareOneTurn)
{
    LocalServer server;
    server.db().run("INSERT INTO players (email) VALUES ('ana@example.com'), ('ben@example.com')");
    const std::string ana = server.issue_token(1), ben = server.issue_token(2);
    const LoopbackServer loopback(server, 0, {.most_connections = 8, .handlers = 1});
    const int port = std::stoi(loopback.url().substr(loopback.url().rfind(':') + 1));
    const auto time_for = [](const std::string& token) {
        return "GET /getTime.php HTTP/1.1\r\nHost: 127.0.0.1\r\nauth-token: " + token + "\r\n\r\n";
    };
    {
        RawConnection before(port);
        before.say(time_for(ben));
        ASSERT_THAT(before.answer(5s), testing::StartsWith("HTTP/1.1 200"));
    }
    RawConnection heard(port);
    heard.say(post("getSTTCloud.php", ana, slow_recording()));
    std::this_thread::sleep_for(300ms);
    std::vector<std::unique_ptr<RawConnection>> made_up;
    for (int i = 0; i < 7; ++i) {
        made_up.push_back(std::make_unique<RawConnection>(port));
        made_up.back()->say(time_for("made-up-" + std::to_string(i)));
    }
    std::this_thread::sleep_for(300ms);

    RawConnection bens(port);
    bens.say(time_for(ben));
    EXPECT_THAT(bens.answer(60s), testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(made_up.back()->answer(1s), "");
    for (int i = 0; i < 6; ++i) EXPECT_THAT(made_up[i]->answer(5s), testing::StartsWith("HTTP/1.1 200")) << i;
    const std::vector<Request> times = server.received("getTime.php");
    ASSERT_EQ(times.size(), 8u);
    EXPECT_EQ(times[2].header("auth-token"), ben) << "his first, one made up, then his";
}

} // namespace
} // namespace wb::local
