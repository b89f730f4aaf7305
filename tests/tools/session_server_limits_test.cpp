#include "session_server/session_listener.hpp"
#include "session_server/session_server.hpp"

#include "support/raw_connection.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

// What one learner could do to the session server of the duels on purpose, or a tablet left signed in: nothing of it
// grows the server without bound, and a connection speaks for nobody once its token is gone.
namespace wb::session {
namespace {

using namespace std::chrono_literals;

/// Leo (1), Mia (2) and Ben (3) sign in with the tokens that the game's server gave them; a later login makes a token
/// stale. The server's clock stands still until a test moves it.
class SessionLimits : public testing::Test {
protected:
    std::optional<Player> holder(const std::string& token) const
    {
        const auto found = tokens.find(token);
        if (found == tokens.end()) return std::nullopt;
        return Player{found->second, found->second == 1 ? "Leo" : "Mia", 0};
    }

    Json ask(ClientId client, const std::string& message)
    {
        for (const Outgoing& out : server.handle(client, message))
            if (out.to == client) return out.answer;
        return nullptr;
    }

    /// Leo and Mia are matched in the grammar game; gives the session.
    std::string match()
    {
        EXPECT_EQ(ask(leo, "module=auth&type=login&token=leo-1")["done"], 1);
        EXPECT_EQ(ask(mia, "module=auth&type=login&token=mia-1")["done"], 1);
        ask(leo, "module=matchmaking&type=findgame&gameid=7&difficulty=1.1&version=1.0.0");
        ask(mia, "module=matchmaking&type=findgame&gameid=7&difficulty=1.1&version=1.0.0");
        return std::to_string(server.sessions().rbegin()->first);
    }

    std::map<std::string, UserId> tokens{{"leo-1", 1}, {"mia-1", 2}, {"ben-1", 3}};
    Instant now;
    SessionServer server{[this](const std::string& token) { return holder(token); }, {}, [this] { return now; }};
    static constexpr ClientId leo = 1, mia = 2;
};

/// Reads until the text comes, the server closes the connection or the time is up; whether it came.
bool hears(RawConnection& link, std::string_view text, std::chrono::milliseconds patience = 5s)
{
    std::string heard;
    for (const auto deadline = std::chrono::steady_clock::now() + patience; heard.find(text) == std::string::npos;
         heard += link.answer(20ms))
        if (link.closed || std::chrono::steady_clock::now() >= deadline) return false;
    return true;
}

/// Sends the line; whether the text comes back.
bool asks(RawConnection& link, const std::string& line, std::string_view text)
{
    return link.say(line + "\n") && hears(link, text);
}

// Leo asks for a rematch five thousand times and Mia never answers; then they play a rematch all the same.
TEST_F(SessionLimits, UnansweredRematchesAreForgotten)
{
    const std::string duel = match();
    std::string offer;
    for (int request = 0; request < 5000; ++request)
        offer = ask(leo, "module=matchmaking&type=rematch&subtype=request&old_session_id=" + duel)["session_id"].dump();
    EXPECT_LE(server.sessions().size(), 8u);

    const Json accepted = ask(mia, "module=matchmaking&type=rematch&subtype=accept&rematch_session_id=" + offer);
    EXPECT_EQ(accepted["done"], 1) << accepted.dump();
    EXPECT_EQ(ask(mia, "module=session&type=getData&session_id=" + offer)["done"], 1);
}

// Leo asks for a rematch without pause, naming the duel they have just played, an earlier one and the offer itself:
// Mia hears of the offer once, and every request is answered as the first was. Once they have played again, an offer
// after that duel reaches her.
TEST_F(SessionLimits, AnOpenRematchOfferIsPushedOnce)
{
    const std::string earlier = match();
    const std::string find = "module=matchmaking&type=findgame&gameid=7&difficulty=1.1&version=1.0.0";
    const auto play_again = [&] {
        ask(leo, find);
        ask(mia, find);
        return std::to_string(server.sessions().rbegin()->first);
    };
    const auto offer = [&](const std::string& old) {
        return server.handle(leo, "module=matchmaking&type=rematch&subtype=request&old_session_id=" + old);
    };
    const std::string duel = play_again();
    const std::vector<Outgoing> first = offer(duel);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(first[1].to, mia);
    const Json open = first[0].answer;
    ASSERT_EQ(open["is_valid"], 1);

    int pushed = 0, answered_otherwise = 0;
    for (int request = 0; request < 1000; ++request)
        for (const std::string& old : {earlier, duel, open["session_id"].dump()})
            for (const Outgoing& out : offer(old))
                if (out.to == mia)
                    ++pushed;
                else if (out.answer != open)
                    ++answered_otherwise;
    EXPECT_EQ(pushed, 0);
    EXPECT_EQ(answered_otherwise, 0);

    const std::vector<Outgoing> after_another = offer(play_again());
    ASSERT_EQ(after_another.size(), 2u);
    EXPECT_EQ(after_another[1].to, mia);
    const std::string id = after_another[1].answer["session_id"].dump();
    EXPECT_NE(id, open["session_id"].dump());
    EXPECT_EQ(ask(mia, "module=matchmaking&type=rematch&subtype=accept&rematch_session_id=" + id)["done"], 1);
}

// Leo and Mia leave their duel behind. Leo's game drops and comes back while Mia is still there, and after both have
// gone he comes back once more within ten minutes: the duel is there, with his record. Ten minutes after the last of
// them left, the next duel that anyone begins forgets it.
TEST_F(SessionLimits, ADuelIsForgottenTenMinutesAfterItsLastPlayerLeft)
{
    const std::string duel = match();
    const std::string record = R"({"data_type":"round_ready"})";
    ASSERT_EQ(ask(leo, "module=session&type=setData&dataType=personal&session_id=" + duel + "&data=" + record)["done"],
              1);
    tokens["zoe-1"] = 4;
    constexpr ClientId ben = 5, zoe = 6;
    ASSERT_EQ(ask(ben, "module=auth&type=login&token=ben-1")["done"], 1);
    ASSERT_EQ(ask(zoe, "module=auth&type=login&token=zoe-1")["done"], 1);
    const auto others_begin_a_duel = [&] {
        for (const ClientId client : {zoe, ben})
            ask(client, "module=matchmaking&type=findgame&gameid=7&difficulty=1.1&version=1.0.0");
    };
    const auto leo_is_back_on = [&](ClientId client) {
        EXPECT_EQ(ask(client, "module=auth&type=login&token=leo-1")["done"], 1);
        const Json read = ask(client, "module=session&type=getData&session_id=" + duel);
        EXPECT_EQ(read["done"], 1) << read.dump();
        EXPECT_EQ(read["userData"][0]["Data"], record);
    };

    server.disconnected(leo);
    now += 30min;
    others_begin_a_duel();
    leo_is_back_on(3);

    server.disconnected(3);
    server.disconnected(mia);
    now += 9min;
    others_begin_a_duel();
    leo_is_back_on(4);

    server.disconnected(4);
    now += 10min;
    others_begin_a_duel();
    EXPECT_FALSE(server.sessions().contains(std::stoll(duel)));
    EXPECT_EQ(server.sessions().size(), 3u) << "Ben and Zoe's, who are still there";
}

// Leo signs in on another tablet: the game's server gives him a new token, and the old tablet's connection, still
// Mia writes records that the answer reading the duel could not hold, three to an answer, once escaped: one of
// 100 KiB of quotes, which take twice that there, is refused, as one of 200 KiB is; one of 100 KiB of letters is kept,
// and Leo reads the duel in an answer that his game takes.
TEST_F(SessionLimits, ARecordFitsTheAnswerThatReadsIt)
{
    const std::string duel = match();
    const auto write = [&](ClientId client, const char* kind, const std::string& data) {
        return ask(client, "module=session&type=setData&dataType=" + std::string(kind) + "&session_id=" + duel +
                               "&data=" + data)["done"];
    };
    EXPECT_EQ(write(mia, "personal", std::string(100 << 10, '"')), 0);
    EXPECT_EQ(write(mia, "personal", std::string(200 << 10, 'a')), 0);
    EXPECT_EQ(write(leo, "session", std::string(100 << 10, '"')), 0);
    for (const char* kind : {"personal", "session"}) EXPECT_EQ(write(mia, kind, std::string(100 << 10, 'a')), 1);
    EXPECT_EQ(write(leo, "personal", std::string(100 << 10, 'b')), 1);
    const Json read = ask(leo, "module=session&type=getData&session_id=" + duel);
    EXPECT_LT(read.dump().size(), 1u << 20);
    EXPECT_EQ(read["sessionData"].get<std::string>().size(), 100u << 10);
}

// open, is no longer his.
TEST_F(SessionLimits, AConnectionEndsWithItsToken)
{
    const std::string duel = match();
    tokens.erase("leo-1");
    tokens["leo-2"] = 1;
    for (const std::string& message :
         {std::string("module=matchmaking&type=findgame&gameid=7&difficulty=1.1&version=1.0.0"),
          "module=session&type=getData&session_id=" + duel}) {
        const Json refused = ask(leo, message);
        EXPECT_EQ(refused["module"], "auth") << message;
        EXPECT_EQ(refused["done"], 0) << message;
    }
    EXPECT_EQ(ask(leo, "module=auth&type=login&token=leo-1")["done"], 0);
    EXPECT_EQ(ask(3, "module=auth&type=login&token=leo-2")["done"], 1);
    EXPECT_EQ(ask(3, "module=session&type=getData&session_id=" + duel)["done"], 1);
}

// Mia asks and asks, and never reads an answer: the server closes her connection rather than keep what she leaves.
TEST_F(SessionLimits, APeerWhoNeverReadsIsLetGo)
{
    const SessionListener listener(server, 0);
    RawConnection flood(listener.port());
    ASSERT_TRUE(flood.say("module=auth&type=login&token=mia-1\n"));
    std::string requests;
    for (int line = 0; line < 1000; ++line) requests += "module=matchmaking&type=lastrequest&gameid=7\n";
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    bool heard = true;
    while (heard && std::chrono::steady_clock::now() < deadline) heard = flood.say(requests);
    EXPECT_FALSE(heard) << "the server was still reading her after half a minute";
}

// A classmate opens connections until the server's process can open no more files, and closes them again: the server
// takes connections as before, and Leo's login is answered.
TEST_F(SessionLimits, RunningOutOfFilesStopsNoLaterLogin)
{
    const auto burst_then_login = [this] {
        const SessionListener listener(server, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(listener.port()))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        // Made while files can still be opened, connected once none can.
        std::vector<int> burst(8);
        for (int& socket : burst) socket = ::socket(AF_INET, SOCK_STREAM, 0);
        rlimit files{};
        ::getrlimit(RLIMIT_NOFILE, &files);
        const rlimit none{0, files.rlim_max};
        ::setrlimit(RLIMIT_NOFILE, &none);
        for (const int socket : burst) ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        std::this_thread::sleep_for(500ms);
        for (const int socket : burst) ::close(socket);
        ::setrlimit(RLIMIT_NOFILE, &files);

        RawConnection again(listener.port());
        std::_Exit(asks(again, "module=auth&type=login&token=leo-1", R"("type":"login")") ? 0 : 1);
    };
    EXPECT_EXIT(burst_then_login(), testing::ExitedWithCode(0), "Too many open files");
}

// Connections fill the server: a new one is served all the same, in the place of the one that has said nothing for
// longest, though Leo's, which keeps speaking, is older.
TEST_F(SessionLimits, ANewConnectionBeyondTheMostTakesThePlaceOfTheQuietest)
{
    const SessionListener listener(server, 0, {.most_connections = 3});
    RawConnection speaking(listener.port()), quietest(listener.port()), quiet(listener.port());
    const std::string poll = "module=matchmaking&type=lastrequest&gameid=7";
    ASSERT_TRUE(asks(speaking, "module=auth&type=login&token=leo-1", R"("type":"login")"));
    ASSERT_TRUE(asks(quietest, poll, R"("module":"auth")"));
    ASSERT_TRUE(asks(quiet, poll, R"("module":"auth")"));
    ASSERT_TRUE(asks(speaking, poll, "lastrequest"));

    RawConnection newest(listener.port());
    EXPECT_TRUE(asks(newest, "module=auth&type=login&token=mia-1", R"("type":"login")"));
    quietest.answer(2s);
    EXPECT_TRUE(quietest.closed);
    quiet.answer(100ms);
    EXPECT_FALSE(quiet.closed);
    EXPECT_TRUE(asks(speaking, poll, "lastrequest"));
}

// A classmate opens connection after connection, each pinging and none logging in: they take one another's places,
// and Mia, who logged in and then said nothing, keeps hers.
TEST_F(SessionLimits, ConnectionsThatNobodyLogsInOnTakeOnlyEachOthersPlaces)
{
    const SessionListener listener(server, 0, {.most_connections = 4});
    RawConnection mia(listener.port());
    ASSERT_TRUE(asks(mia, "module=auth&type=login&token=mia-1", R"("type":"login")"));
    std::vector<std::unique_ptr<RawConnection>> flood;
    for (int i = 0; i < 20; ++i) {
        flood.push_back(std::make_unique<RawConnection>(listener.port()));
        ASSERT_TRUE(flood.back()->say("module=ping\n"));
        for (auto& other : flood) other->say("module=ping\n");
        std::this_thread::sleep_for(20ms);
    }
    mia.answer(100ms);
    EXPECT_FALSE(mia.closed);
    EXPECT_TRUE(asks(mia, "module=matchmaking&type=lastrequest&gameid=7", "lastrequest"));
    const auto closed = std::ranges::count_if(flood, [](const std::unique_ptr<RawConnection>& connection) {
        connection->answer(100ms);
        return connection->closed;
    });
    EXPECT_GE(closed, 17) << "three places are left beside Mia's";
}

// Leo logs in on connection after connection with his own token: his own go first, and Mia, who logged in and then
// said nothing, keeps her place.
TEST_F(SessionLimits, APlayerWhoHoldsManyConnectionsMakesWayWithHisOwn)
{
    const SessionListener listener(server, 0, {.most_connections = 4});
    RawConnection mia(listener.port());
    ASSERT_TRUE(asks(mia, "module=auth&type=login&token=mia-1", R"("type":"login")"));
    std::vector<std::unique_ptr<RawConnection>> leos;
    for (int i = 0; i < 12; ++i) {
        leos.push_back(std::make_unique<RawConnection>(listener.port()));
        ASSERT_TRUE(asks(*leos.back(), "module=auth&type=login&token=leo-1", R"("type":"login")")) << i;
    }
    mia.answer(100ms);
    EXPECT_FALSE(mia.closed);
    EXPECT_TRUE(asks(mia, "module=matchmaking&type=lastrequest&gameid=7", "lastrequest"));
    EXPECT_TRUE(asks(*leos.back(), "module=matchmaking&type=lastrequest&gameid=7", "lastrequest"));
}

// Half a line and then silence is closed, after a ping that goes unanswered. A connection that keeps asking, as a
// duel's poll does, stays, and so does one that only answers the pings, as a game idle in its town does, and one that
// answers nothing for a while, as a game that stopped stepping, until its longest silence.
TEST_F(SessionLimits, HalfALineAndThenSilenceIsClosedAndAnsweredPingsKeepAConnection)
{
    const SessionListener listener(server, 0, {.ping_after = 300ms, .longest_silence = 10s, .longest_half_line = 1s});
    RawConnection halfway(listener.port()), polling(listener.port()), in_town(listener.port()), asleep(listener.port());
    ASSERT_TRUE(asks(asleep, "module=auth&type=login&token=ben-1", R"("type":"login")"));
    const std::string poll = "module=matchmaking&type=lastrequest&gameid=7";
    const std::string ping = R"({"module":"ping"})";
    ASSERT_TRUE(halfway.say("module=auth&type=login&tok"));
    ASSERT_TRUE(asks(polling, "module=auth&type=login&token=leo-1", R"("type":"login")"));
    ASSERT_TRUE(asks(in_town, "module=auth&type=login&token=mia-1", R"("type":"login")"));
    int pings = 0;
    for (const auto end = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < end;) {
        ASSERT_TRUE(asks(polling, poll, "lastrequest"));
        if (in_town.answer(100ms).find(ping) == std::string::npos) continue;
        ++pings;
        ASSERT_TRUE(in_town.say("module=ping\n"));
    }
    EXPECT_GE(pings, 2);
    EXPECT_EQ(halfway.answer(1s), ping + "\n");
    EXPECT_TRUE(halfway.closed);
    EXPECT_FALSE(polling.closed);
    EXPECT_FALSE(in_town.closed);
    EXPECT_TRUE(asks(in_town, poll, "lastrequest"));
    EXPECT_TRUE(asks(asleep, poll, "lastrequest")) << "asleep for two seconds, and still in its place";
}

} // namespace
} // namespace wb::session
