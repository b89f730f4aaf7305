/*
 * Checks what the session server lets a connection do, by passing message text straight to
 * handle() and reading the outgoing messages and the sessions it leaves. Tokens and challenges
 * come from two fixed lookups given to the server's constructor. A connection gets its player by
 * logging in, so the tests log in first, then match two players or accept a challenge. They cover
 * writing and reading records, an acceptance held for an absent challenger, and how long an
 * acceptance can be repeated.
 */
#include "session_server/session_server.hpp"

#include <gtest/gtest.h>

namespace wb::session {
namespace {

/// Leo (1), Mia (2) and Sam (3), each with a token; Leo has challenged Mia to the grammar game (challenge 9).
class SessionRights : public testing::Test {
protected:
    // An unknown token gives nullopt, so a login with it finds no player.
    static std::optional<Player> holder(const std::string& token)
    {
        if (token == "leo") return Player{1, "Leo", 0};
        if (token == "mia") return Player{2, "Mia", 1};
        if (token == "sam") return Player{3, "Sam", 2};
        return std::nullopt;
    }

    // The three numbers are challenger, challenged and game; the 7 is the gameid that match() asks
    // for.
    static std::optional<ChallengeInfo> challenge(std::int64_t id)
    {
        if (id == 9) return ChallengeInfo{1, 2, 7};
        return std::nullopt;
    }

    /// The first answer to the message that goes to the sender.
    Json ask(ClientId client, std::string_view message)
    {
        for (const Outgoing& out : server.handle(client, message))
            if (out.to == client) return out.answer;
        // With no answer for the sender the result is a null Json, whose fields equal neither 0
        // nor 1, so silence fails those checks.
        return nullptr;
    }

    // ASSERT_EQ returns from the function it stands in, which must therefore be void; a failed
    // login ends this helper, not the test that called it.
    void log_in(ClientId client, std::string_view token)
    {
        ASSERT_EQ(ask(client, "module=auth&type=login&token=" + std::string(token))["done"], 1);
    }

    /// Leo and Mia are matched in the grammar game; gives the session.
    std::int64_t match()
    {
        log_in(leo, "leo");
        log_in(mia, "mia");
        // Both requests agree in game, difficulty and version, so the second completes the pair
        // and the session exists once it returns.
        ask(leo, "module=matchmaking&type=findgame&gameid=7&difficulty=1.1&version=1.0.0");
        ask(mia, "module=matchmaking&type=findgame&gameid=7&difficulty=1.1&version=1.0.0");
        return server.sessions().rbegin()->first;
    }

    // Client numbers name connections, not players, though both run from 1 to 3 here; the
    // reconnection test brings Leo back as clients 5 and 6.
    SessionServer server{holder, challenge};
    static constexpr ClientId leo = 1, mia = 2, sam = 3;
};

TEST_F(SessionRights, AConnectionWritesOnlyItsOwnRecordAndOnlyInASessionItPlays)
{
    const std::int64_t id = match();
    const std::string session = std::to_string(id);
    log_in(sam, "sam");

    // Leo claims to be player 2 in User_ID, yet the record must land under 1, the player his
    // connection logged in as.
    EXPECT_EQ(ask(leo, "module=session&type=setData&session_id=" + session +
                           "&data={\"data_type\":\"round_ready\"}&dataType=personal&User_ID=2")["done"],
              1);
    EXPECT_EQ(server.sessions().at(id).records.at(1), R"({"data_type":"round_ready"})");
    EXPECT_FALSE(server.sessions().at(id).records.contains(2)) << "a record names no other writer";

    for (const char* kind : {"personal", "session"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(ask(sam, "module=session&type=setData&session_id=" + session + "&data={}&dataType=" + kind)["done"],
                  0);
    }
    EXPECT_EQ(ask(sam, "module=session&type=getData&session_id=" + session)["done"], 0);
    EXPECT_FALSE(server.sessions().at(id).records.contains(3));
    EXPECT_EQ(server.sessions().at(id).public_record, "");
    // The whole answer is compared, since this is a request to log in and not just a refusal with
    // done 0.
    EXPECT_EQ(ask(4, "module=session&type=setData&session_id=" + session + "&data={}&dataType=personal"),
              Json({{"module", "auth"}, {"type", "request"}, {"done", 0}}))
        << "a connection that never logged in";
}

TEST_F(SessionRights, AnAcceptanceWhileTheChallengerIsAwayReachesHerWhenSheIsBackAndARepeatGetsTheSameSession)
{
    log_in(leo, "leo");
    log_in(mia, "mia");
    server.disconnected(leo);

    const Json accepted = ask(mia, "module=challenge&type=request&id=9&status=1");
    EXPECT_EQ(accepted["status"], 1);
    EXPECT_EQ(ask(mia, "module=challenge&type=request&id=9&status=1"), accepted) << "the answer lost, asked again";

    // The login answer comes first, then the acceptance that Leo missed, sent to his new
    // connection.
    const std::vector<Outgoing> back = server.handle(5, "module=auth&type=login&token=leo");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].answer["type"], "login");
    EXPECT_EQ(back[1].to, 5);
    EXPECT_EQ(back[1].answer, accepted);
    EXPECT_EQ(server.handle(6, "module=auth&type=login&token=leo").size(), 1u) << "once";
    log_in(sam, "sam");
    EXPECT_EQ(ask(sam, "module=challenge&type=request&id=9&status=1")["status"], 0) << "only the one challenged";
}

// The answers kept for a repeat are the newest thousand acceptances': a repeat of the latest gets its session, and the
// first, long answered, is no longer held.
TEST_F(SessionRights, OnlyTheNewestAcceptancesAreKeptForARepeat)
{
    // This lookup knows any id, so a thousand and one different challenges can be accepted.
    SessionServer busy{holder, [](std::int64_t) { return std::optional<ChallengeInfo>(ChallengeInfo{1, 2, 7}); }};
    for (const auto& [client, token] : {std::pair<ClientId, const char*>{leo, "leo"}, {mia, "mia"}})
        ASSERT_EQ(busy.handle(client, "module=auth&type=login&token=" + std::string(token)).at(0).answer["done"], 1);
    const auto accept = [&busy](int id) {
        return busy.handle(mia, "module=challenge&type=request&status=1&id=" + std::to_string(id)).at(0).answer;
    };
    const Json first = accept(1);
    Json last;
    // With the first, this makes 1001 acceptances, one more than are kept, which pushes out number
    // 1.
    for (int id = 2; id <= 1001; ++id) last = accept(id);
    // Two refusals could also compare equal, so success is established before the repeat.
    ASSERT_EQ(last["status"], 1);
    EXPECT_EQ(accept(1001), last);
    EXPECT_NE(accept(1)["sessionID"], first["sessionID"]);
}

} // namespace
} // namespace wb::session
