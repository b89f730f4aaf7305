#include "session_server/session_listener.hpp"
#include "session_server/session_server.hpp"

#include "support/raw_connection.hpp"

#include <gtest/gtest.h>

// What one learner could do to the session server of the duels on purpose, or a tablet left signed in: nothing of it
// grows the server without bound, and a connection speaks for nobody once its token is gone.
namespace wb::session {
namespace {

using namespace std::chrono_literals;

/// Leo (1) and Mia (2) sign in with the tokens that the game's server gave them; a later login makes a token stale.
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

    std::map<std::string, UserId> tokens{{"leo-1", 1}, {"mia-1", 2}};
    SessionServer server{[this](const std::string& token) { return holder(token); }};
    static constexpr ClientId leo = 1, mia = 2;
};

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

// Leo signs in on another tablet: the game's server gives him a new token, and the old tablet's connection, still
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

} // namespace
} // namespace wb::session
