/*
 * Sends one learner's requests straight into an in-process LocalServer and compares the texts in
 * the replies, language by language. A language travels either as "lang" in the posted message or
 * as a query parameter in the URL; a request without one is answered in the language last asked
 * in. The server gets its time from the fixture's clock with each request, so a test ages its data
 * by moving that clock. The first test needs no request: it walks the features' own wording
 * tables.
 */
#include "local_server/feature.hpp"
#include "local_server/local_server.hpp"
#include "platform/http.hpp"

#include <gmock/gmock.h>

#include <algorithm>

namespace wb::local {
namespace {

constexpr std::int64_t learner = 7;
constexpr int new_building = 4; // "A new building": one building pays its chest.

/// A learner who plays in one language and then another.
class Wordings : public testing::Test {
protected:
    // Wraps the fields as the form field "message" and decodes the reply's body. The extra fields
    // are merged last, so they would replace a base field of the same name.
    Json game_data(const std::string& api, const std::string& type, const std::string& subtype,
                   const std::string& language, const Json& more = Json::object())
    {
        Json message{{"user_id", learner}, {"payload_type", type}, {"payload_subtype", subtype}};
        // An empty language leaves the field out altogether, which is how a test asks for the
        // remembered language.
        if (!language.empty()) message["lang"] = language;
        message.update(more);
        const HttpRequest request{
            .method = "POST",
            .url = "http://127.0.0.1/" + api,
            .headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"auth-token", token}},
            .body = "message=" + message.dump()};
        return decode_json(server.handle(request, now).body);
    }

    // Asks for the whole list again on each call, so the texts are those of this request's
    // language. Gives null when the id is not listed, which callers rule out with is_object()
    // before they read a title.
    Json mission(const std::string& language, int id)
    {
        const Json reply = game_data("getGameData.php", "user_mission", "list", language);
        for (const Json& entry : reply["user_missions"])
            if (entry["mission"]["mission_id"] == id) return entry;
        return nullptr;
    }

    LocalServer server;
    // Declared after the server because its initialiser asks that server for the token.
    std::string token = server.issue_token(learner);
    double now = 1'800'000'000;
};

TEST_F(Wordings, EveryTextTheServerSaysHasEachOfferedLanguageWithTheSameGaps)
{
    // Counts opening braces only: a text with "{0}" and "{1}" gives 2 and needs a translation with
    // 2. Which numbers stand in the gaps is not compared.
    const auto gaps = [](const std::string& text) { return std::ranges::count(text, '{'); };
    int texts = 0;
    for (const Feature::Parts& feature : Feature::all()) {
        for (const Wording& wording : feature.wordings) {
            ++texts;
            for (const char* language : {"es", "pt", "my", "bn", "te", "vi", "id", "ne", "hi"}) {
                const auto found = wording.by_language.find(language);
                // Has to stop the test, since the next lines read through the iterator.
                ASSERT_NE(found, wording.by_language.end()) << wording.english << " in " << language;
                EXPECT_FALSE(found->second.empty()) << wording.english << " in " << language;
                EXPECT_EQ(gaps(found->second), gaps(wording.english)) << wording.english << " in " << language;
            }
        }
    }
    // With no wordings listed, the loops above would pass without having checked anything.
    EXPECT_GT(texts, 0);
}

TEST_F(Wordings, MissionsAndTheirChestsAreNamedInTheLanguageTheGameAsksIn)
{
    // The order of the rows counts: the last one sends no language and expects Hindi only because
    // the row before it asked in Hindi.
    const struct {
        const char* language;
        const char* title;
        const char* description;
    } languages[] = {
        {"en", "A new building", "Build or upgrade a building in your town."},
        {"es", "Un edificio nuevo", "Construye o mejora un edificio de tu ciudad."},
        {"hi", "एक नई इमारत", "अपने शहर में एक इमारत बनाओ या उसे बेहतर करो।"},
        {"", "एक नई इमारत", "अपने शहर में एक इमारत बनाओ या उसे बेहतर करो।"}, // The language she asked in last.
    };
    for (const auto& [language, title, description] : languages) {
        const Json entry = mission(language, new_building);
        ASSERT_TRUE(entry.is_object()) << language;
        EXPECT_EQ(entry["mission"]["title"], title) << language;
        EXPECT_EQ(entry["mission"]["description"], description) << language;
    }

    // The chest keeps the mission's name, and a later list says it in the language of that list.
    const Json running = mission("es", new_building);
    // A count of 1 is enough to finish this mission and open its chest. The update names no
    // language, so the chest's later texts cannot come from this request.
    const Json counted =
        game_data("setGameData.php", "user_mission", "update", "",
                  {{"payload_id", running["user_mission_id"]}, {"payload_object", {{"new_building_count", 1}}}});
    // The rest of the test reads the chest, so it stops here if the mission was not completed.
    ASSERT_EQ(counted["bDone"], 1) << counted.dump() << running.dump();
    // Collects the names in list order; ElementsAre with one name then also proves that there is
    // exactly one chest.
    const auto reward_names = [&](const std::string& language) {
        std::vector<std::string> names;
        const Json reply = game_data("getGameData.php", "mission_rewards", "list", language);
        for (const Json& reward : reply["mission_rewards"]) names.push_back(reward["reward_name"].get<std::string>());
        return names;
    };
    EXPECT_THAT(reward_names("es"), testing::ElementsAre("Un edificio nuevo"));
    EXPECT_THAT(reward_names("en"), testing::ElementsAre("A new building"));
    EXPECT_THAT(reward_names("hi"), testing::ElementsAre("एक नई इमारत"));
    EXPECT_EQ(game_data("setGameData.php", "mission_rewards", "accept_all", "es")["sMessage"], "¡Muy bien!");

    // Eight days, or 691,200 seconds, go by for the server, after which the accepted reward counts
    // as old and the clearing reports 1 removed.
    now += 8 * 24 * 60 * 60;
    EXPECT_EQ(game_data("setGameData.php", "mission_rewards", "clear", "hi")["sMessage"], "1 पुराना इनाम हटा दिया गया।");
}

TEST_F(Wordings, ARepliesMessageIsSaidInTheLanguageOfItsRequest)
{
    // This request has no message body, so it covers the other way to name a language, the URL's
    // query. Player 99 is not set up here, which brings the refusal.
    const auto befriend = [&](const std::string& language) {
        const HttpRequest request{.url = "http://127.0.0.1/setFriendRequest.php?id=7&oid=99&lang=" + language,
                                  .headers = {{"auth-token", token}}};
        return decode_json(server.handle(request, now).body)["message"];
    };
    EXPECT_EQ(befriend("en"), "There is no such player.");
    EXPECT_EQ(befriend("es"), "Ese jugador no existe.");
    EXPECT_EQ(befriend("hi"), "ऐसा कोई खिलाड़ी नहीं है।");

    // A name that the message carries stays as it was typed.
    const Json founded = game_data("setGameData.php", "alliance", "create", "hi",
                                   {{"payload_object", {{"name", "Owls {0}"}, {"info", "We like words and owls."}}}});
    // The typed name looks like a gap itself. Filling the text a second time would replace the
    // "{0}" inside it.
    EXPECT_EQ(founded["sMessage"], "तुम्हारी टोली Owls {0} तैयार है। अपने दोस्तों को बुलाओ!");
}

} // namespace
} // namespace wb::local
