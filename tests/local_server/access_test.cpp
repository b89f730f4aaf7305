/*
 * Passes requests straight to a local server's handler and checks what a signed-in learner may
 * read or change. The fixture creates Ana and Ben, logs both in and keeps their tokens; tests then
 * try the same request with different tokens or with none. Where a write is refused, the database
 * column is read afterwards as well, so that the reply and the stored data have to agree.
 */
#include "local_server/database.hpp"
#include "local_server/local_server.hpp"
#include "platform/http.hpp"

#include <gmock/gmock.h>

namespace wb::local {
namespace {

/// A server with two learners, each signed in on a device of their own.
class Access : public testing::Test {
protected:
    Access()
    {
        for (const auto& [email, facebook] : {std::pair{"ana@example.com", "fb-ana"}, {"ben@example.com", "fb-ben"}}) {
            // An entry in colors names an object by two numbers, followed by its red, green and
            // blue. Both learners begin with a red house 1-1 and a green house 2-2, which the test
            // of the visitor's paint builds on.
            server.db().run("INSERT INTO players (email, password, facebook_id, cash, colors) VALUES (?, ?, ?, 10, ?)",
                            {email, std::string("digest of ") + email, facebook, "1-1-255-0-0,2-2-0-255-0"});
        }
        ana = server.db().value("SELECT id FROM players WHERE email = 'ana@example.com'");
        ben = server.db().value("SELECT id FROM players WHERE email = 'ben@example.com'");
        ana_token = log_in("ana@example.com");
        ben_token = log_in("ben@example.com");
    }

    // The body decides the content type: one that starts with a brace goes as JSON, anything else
    // as form fields. An empty token leaves the header out, which is how a request without a login
    // is made.
    Json send(const std::string& method, const std::string& path, const std::string& body = "",
              const std::string& token = "")
    {
        HttpRequest request{.method = method, .url = "http://127.0.0.1/" + path, .body = body};
        request.headers["Content-Type"] =
            body.starts_with('{') ? "application/json" : "application/x-www-form-urlencoded";
        if (!token.empty()) request.headers["auth-token"] = token;
        return decode_json(server.handle(request, 0).body);
    }

    // A refused login yields an empty token, which send then leaves out of the request. The spaces
    // of the digest are escaped as %20 for the form body.
    std::string log_in(const std::string& email)
    {
        const Json reply = send("POST", "tryLoginUNAP.php", "e=" + email + "&p=digest%20of%20" + email);
        return reply.value("sToken", "");
    }

    Json column_of(Json id, const std::string& column)
    {
        // The column name is joined into the statement because a placeholder can stand only for a
        // value; the id is bound as one.
        return server.db().value("SELECT " + column + " FROM players WHERE id = ?", {id});
    }

    LocalServer server;
    Json ana, ben;
    std::string ana_token, ben_token;
};

TEST_F(Access, ALoginNeitherEchoesTheDigestNorTakesABareServiceId)
{
    const Json login = send("POST", "tryLoginUNAP.php", "e=ana@example.com&p=digest%20of%20ana@example.com");
    EXPECT_EQ(login["login"], 1);
    EXPECT_FALSE(login.contains("sPassword"));

    // Each case claims an identity without proving it: a known service id, the same with its type,
    // an address with an empty id, and an empty phone number and password.
    for (const char* fields :
         {"id=fb-ana", "id=fb-ana&type=facebook", "id=&type=google&email=ana@example.com", "type=phone&phone=&p="}) {
        const Json service = send("POST", "tryLoginService.php", fields);
        EXPECT_NE(service["login"], 1) << fields;
        EXPECT_FALSE(service.contains("sToken")) << fields;
    }
}

TEST_F(Access, AProfileShowsNobodyElsesServiceId)
{
    const Json other = send("GET", "getPlayerCacheData.php?id=" + to_string(ben), "", ana_token);
    EXPECT_EQ(other["sChatName"], "");
    EXPECT_EQ(other["social_id"], "");
    EXPECT_EQ(send("GET", "getPlayerCacheData.php?id=" + to_string(ana), "", ana_token)["social_id"], "fb-ana");
}

TEST_F(Access, OnlyAMemberReadsTheMembersOfHerAlliance)
{
    // The message is taken by value because the user's id is added to it. Its text goes into a
    // form field unescaped, so payloads used here must stay free of signs such as & and %.
    const auto game_data = [&](const std::string& endpoint, const Json& user, const std::string& token, Json message) {
        message["user_id"] = user;
        return send("POST", endpoint + ".php", "message=" + message.dump(), token);
    };
    const Json founded = game_data("setGameData", ana, ana_token,
                                   {{"payload_type", "alliance"},
                                    {"payload_subtype", "create"},
                                    {"payload_object", {{"name", "Owl Club"}, {"info", "We read every day."}}}});
    ASSERT_TRUE(founded.value("bDone", false)) << founded.dump();
    const Json id = founded["alliance"]["alliance_id"];
    const Json members = {{"payload_type", "alliance"}, {"payload_subtype", "members"}, {"payload_id", id}};

    const Json own = game_data("getGameData", ana, ana_token, members);
    ASSERT_TRUE(own.value("bFound", false)) << own.dump();
    ASSERT_EQ(own["members"].size(), 1u);
    EXPECT_EQ(own["members"][0]["user"]["User_ID"], ana);
    EXPECT_EQ(own["members"][0]["level"], 2) << "the creator's rank";

    // The default is the opposite of what is expected, so a reply that lacks bFound fails the test
    // too.
    EXPECT_FALSE(game_data("getGameData", ben, ben_token, members).value("bFound", true)) << "not hers to read";
    game_data("setGameData", ben, ben_token,
              {{"payload_type", "alliance"}, {"payload_subtype", "join"}, {"payload_id", id}});
    const Json both = game_data("getGameData", ben, ben_token, members);
    ASSERT_EQ(both["members"].size(), 2u) << both.dump();
    EXPECT_EQ(both["members"][1]["user"]["User_ID"], ben);
}

TEST_F(Access, ASupersededTokenWritesNothing)
{
    // Logging in again replaces Ana's token, which leaves the fixture's ana_token as the old one.
    const std::string newer = log_in("ana@example.com");
    EXPECT_EQ(send("GET", "setPlayerCash.php?id=" + to_string(ana) + "&cash=99", "", ana_token)["rtype"], 999);
    EXPECT_EQ(column_of(ana, "cash"), 10);
    EXPECT_EQ(send("GET", "setPlayerCash.php?id=" + to_string(ana) + "&cash=99", "", newer)["bDone"], 1);
    EXPECT_EQ(column_of(ana, "cash"), 99);
}

TEST_F(Access, TheBulkUploadWritesAServerAccountOnlyWithItsOwnToken)
{
    const auto upload = [&](const Json& id, const std::string& token) {
        const Json batch{{to_string(id), {{"Game_Data", {{"Player_Cash", "5000"}}}}}, {"New_Users", Json::array()}};
        return send("POST", "bulkUpdateData.php", batch.dump(), token)["bDone"];
    };
    EXPECT_EQ(upload(ben, ""), 0);
    EXPECT_EQ(upload(ben, ana_token), 0);
    EXPECT_EQ(column_of(ben, "cash"), 10);
    EXPECT_EQ(upload(ben, ben_token), 1);
    EXPECT_EQ(column_of(ben, "cash"), 5000);

    // New accounts need no token, but one whose address is taken is not opened with another digest.
    const Json taken{{"New_Users",
                      {{{"User_Email", "ana@example.com"},
                        {"User_Password", "a guess"},
                        {"Data", {{"Game_Data", {{"Player_Cash", "1"}}}}}}}}};
    const Json reply = send("POST", "bulkUpdateData.php", taken.dump());
    EXPECT_FALSE(reply.contains("newUserID"));
    EXPECT_EQ(column_of(ana, "cash"), 10);
}

TEST_F(Access, AVisitorsPaintChangesOnlyWhatTheyPranked)
{
    const std::string owner = "id=" + to_string(ana);
    EXPECT_EQ(send("POST", "setPlayerColors.php", owner + "&sp=1-1-1-1-1", ben_token)["bDone"], 0); // Never visited.

    // Ben's visit and his fetch of the colours come before Ana repaints, so his copy still has a
    // green second house. His uploads are measured against that copy: green is then no change of
    // his and leaves her blue alone.
    send("GET", "getOtherPlayerTown.php?id=" + to_string(ben) + "&oid=" + to_string(ana), "", ben_token);
    send("GET", "getPlayerColors.php?" + owner, "", ben_token);
    // Meanwhile Ana paints her second house blue.
    send("POST", "setPlayerColors.php", owner + "&sp=1-1-255-0-0,2-2-0-0-255", ana_token);

    // Ben's copy is older: he sprays graffiti on the first house, adds an object and leaves the second green.
    EXPECT_EQ(
        send("POST", "setPlayerColors.php", owner + "&sp=1-1-255-0-0-0-3,2-2-0-255-0,9-9-1-2-3", ben_token)["bDone"],
        1);
    // The 0-3 added to the first house is stored, 9-9 is dropped because Ana has no such object,
    // and the second house stays blue.
    EXPECT_EQ(column_of(ana, "colors"), "1-1-255-0-0-0-3,2-2-0-0-255");

    // Cleaning it again, later in the same visit, is one more change of his.
    send("POST", "setPlayerColors.php", owner + "&sp=1-1-255-0-0,2-2-0-255-0", ben_token);
    EXPECT_EQ(column_of(ana, "colors"), "1-1-255-0-0,2-2-0-0-255");

    // A long spray on one house, then on the other, leaving out the first: what pranks leave her is never longer than
    // the colours she could upload herself.
    const std::string spray(160 << 10, '7');
    EXPECT_EQ(send("POST", "setPlayerColors.php", owner + "&sp=1-1-" + spray + ",2-2-0-255-0", ben_token)["bDone"], 1);
    EXPECT_EQ(send("POST", "setPlayerColors.php", owner + "&sp=2-2-" + spray, ben_token)["bDone"], 0);
    EXPECT_EQ(column_of(ana, "colors"), "1-1-" + spray + ",2-2-0-0-255");
}

} // namespace
} // namespace wb::local
