#include "local_server/database.hpp"
#include "local_server/local_server.hpp"
#include "platform/http.hpp"
#include "runtime/services.hpp"
#include "runtime/values.hpp"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

// What a learner stores is as long as the game's boxes let it be, and what no box takes is bounded where no real text
// comes: a name that every card, list and chat shows must not be megabytes. A longer text is refused as its endpoint
// refuses anything it cannot take.
namespace wb::local {
namespace {

/// Ana and Ben, each signed in on a device of their own.
class StoredTexts : public testing::Test {
protected:
    StoredTexts()
    {
        for (const char* name : {"ana", "ben"}) {
            ids[name] = server.db().insert("INSERT INTO players (email, password, chat_name) VALUES (?, ?, ?)",
                                           {std::string(name) + "@example.com", "digest", name});
            tokens[name] = server.issue_token(ids[name]);
        }
    }

    Json post(const std::string& endpoint, const std::string& body, const std::string& who)
    {
        HttpRequest request{.method = "POST", .url = "http://127.0.0.1/" + endpoint, .body = body};
        request.headers["Content-Type"] =
            body.starts_with('{') ? "application/json" : "application/x-www-form-urlencoded";
        request.headers["auth-token"] = tokens[who];
        return decode_json(server.handle(request, 1'800'000'000).body);
    }

    Json game_data(const std::string& who, Json message)
    {
        message["user_id"] = ids[who];
        return post("setGameData.php", "message=" + url_encode(message.dump()), who);
    }

    Json column(const std::string& who, const std::string& name)
    {
        return server.db().value("SELECT " + name + " FROM players WHERE id = ?", {ids[who]});
    }

    std::string id(const std::string& who) { return std::to_string(ids[who]); }

    LocalServer server;
    std::map<std::string, UserId> ids;
    std::map<std::string, std::string> tokens;
};

// Letters are counted as the game's box counts them: sixteen accented ones of two characters each fit, a seventeenth
// does not, nor does a megabyte. Her card shows the last name that fitted, and an upload of what she played offline
// keeps the rest of its batch.
TEST_F(StoredTexts, AMayorsAndATownsNameAreAsLongAsTheirBoxesTake)
{
    std::string accented;
    for (int letter = 0; letter < 16; ++letter) accented += "e\xCC\x81";
    const struct {
        std::string name;
        int taken;
    } names[] = {
        {"Sixteen letters.", 1},        {accented, 1}, {accented + "e", 0}, {"Seventeen letters", 0},
        {std::string(1 << 20, 'a'), 0},
    };
    for (const auto& [endpoint, shown] :
         {std::pair{"setPlayerChatName.php", "sChatName"}, {"setPlayerUserName.php", "sUserName"}}) {
        for (const auto& [name, taken] : names)
            EXPECT_EQ(post(endpoint, "id=" + id("ana") + "&name=" + url_encode(name), "ana")["bDone"], taken)
                << endpoint << ", " << name.size() << " bytes";
        EXPECT_EQ(post("getPlayerCacheData.php", "id=" + id("ana"), "ben")[shown], accented) << endpoint;
    }

    const Json batch{{id("ana"), {{"Game_Data", {{"Chat_Name", "Seventeen letters"}, {"User_Name", "Owl Town"}}}}},
                     {"New_Users", Json::array()}};
    EXPECT_EQ(post("bulkUpdateData.php", batch.dump(), "ana")["bDone"], 1);
    EXPECT_EQ(column("ana", "chat_name"), accented);
    EXPECT_EQ(column("ana", "user_name"), "Owl Town");
}

// A town whose every cell holds a building is kept, a report's reason as long as its box, a request to join with the
// length of an alliance's words; past those bounds, and past the longest address there is, nothing is kept.
TEST_F(StoredTexts, WhatNoBoxLimitsIsBoundedWhereNoRealTextComes)
{
    std::string full_town;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j) full_town += fmt::format("{}{}-{}-10999-10", full_town.empty() ? "" : ",", i, j);
    const std::string town = "id=" + id("ana") + "&sp=";
    EXPECT_EQ(post("setPlayerTown.php", town + full_town, "ana")["bDone"], 1);
    EXPECT_EQ(post("setPlayerTown.php", town + std::string(300 << 10, '1'), "ana")["bDone"], 0);
    EXPECT_EQ(column("ana", "town"), full_town);

    const std::string report = "id=" + id("ana") + "&oid=" + id("ben") + "&reason=";
    EXPECT_EQ(post("reportPlayer.php", report + std::string(65, 'a'), "ana")["bDone"], 0);
    EXPECT_EQ(post("reportPlayer.php", report + std::string(64, 'a'), "ana")["bDone"], 1);
    EXPECT_EQ(server.db().value("SELECT count(*) FROM reports"), 1);

    Json founded = game_data(
        "ana", {{"payload_type", "alliance"},
                {"payload_subtype", "create"},
                {"payload_object", {{"name", "Owl Club"}, {"info", "We read every day."}, {"is_private", 1}}}});
    ASSERT_TRUE(founded.value("bDone", false)) << founded.dump();
    Json join{{"payload_type", "alliance"},
              {"payload_subtype", "join"},
              {"payload_id", founded["alliance"]["alliance_id"]},
              {"payload_object", {{"message", std::string(141, 'a')}}}};
    EXPECT_EQ(game_data("ben", join)["bDone"], false);
    join["payload_object"]["message"] = "Please!";
    EXPECT_EQ(game_data("ben", join)["bDone"], true);
    EXPECT_EQ(server.db().value("SELECT message FROM alliance_join_requests"), "Please!");

    const std::string address = std::string(250, 'a') + "%40b.co";
    EXPECT_EQ(post("addUser.php", "e=" + address + "&p=digest", "ben")["bFail"], true);
    EXPECT_EQ(post("setReplaceEmail.php", "id=" + id("ben") + "&o_email=ben%40example.com&n_email=" + address,
                   "ben")["bDone"],
              0);
    EXPECT_EQ(column("ben", "email"), "ben@example.com");
}

} // namespace
} // namespace wb::local
