// Every response type is fed nonsense. The sanitizers and the driver's faults are the judges.
#include "accounts/fwd.hpp"
#include "data/fwd.hpp"
#include "player/_player.hpp"
#include "screens/login/fwd.hpp"
#include "server/any_caller.hpp"
#include "server/http/dispatch.hpp"
#include "support/client_stage.hpp"
#include "ui/fwd.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace wb {
namespace {

/// The keys that the handlers read, as the sources name them: each key looked up in a reply, and each name that a
/// reply handler hands on as a text. A key that a handler starts to read is fed nonsense with all the others.
const std::set<std::string>& keys()
{
    static const std::set<std::string> found = [] {
        std::set<std::string> names;
        const std::regex looked_up(R"re(\["([A-Za-z_]\w*)"\])re");
        const std::regex named(R"re("([A-Za-z_]\w*)")re");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(WB_SOURCES)) {
            const std::filesystem::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".hpp") continue;
            std::ifstream file(path);
            const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            const bool handler = path.parent_path().filename() == "replies";
            if (!handler && text.find("ReplyValue") == std::string::npos) continue;
            const std::regex& pattern = handler ? named : looked_up;
            for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
                 ++match)
                names.insert((*match)[1]);
        }
        return names;
    }();
    return found;
}

/// The game-data operations: each that the game's requests name as {"family", "operation"}, each that a reply handler
/// compares a reply's with, and those asked for with an operation that the request works out.
const std::set<std::string>& operations()
{
    static const std::set<std::string> found = [] {
        std::set<std::string> names{"alliance_invitation/accept", "alliance_invitation/reject", "user_mission/update"};
        const std::regex requested(R"re(\{"([a-z_]+)", "([a-z_]+)")re");
        const std::regex compared(R"re("([a-z_]+/[a-z_]+)")re");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(WB_SOURCES)) {
            const std::filesystem::path& path = entry.path();
            if (path.extension() != ".cpp") continue;
            std::ifstream file(path);
            const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            if (path.parent_path().filename() == "replies")
                for (auto match = std::sregex_iterator(text.begin(), text.end(), compared);
                     match != std::sregex_iterator(); ++match)
                    names.insert((*match)[1]);
            // Each request's own statement, up to its end.
            for (std::size_t at = text.find("_game_data("); at != std::string::npos;
                 at = text.find("_game_data(", at + 1)) {
                const std::string request = text.substr(at, text.find(';', at) - at);
                std::smatch match;
                if (std::regex_search(request, match, requested)) names.insert(match[1].str() + '/' + match[2].str());
            }
        }
        return names;
    }();
    return found;
}

Json every_key_set_to(const Json& value)
{
    Json reply = Json::object();
    for (const std::string& key : keys()) reply[key] = value;
    return reply;
}

/// Handlers go furthest when the reply says that all went well.
Json claiming_success(Json reply)
{
    for (const char* flag : {"bDone", "bdone", "done", "bFound", "login", "iUID", "iGame", "count"}) reply[flag] = 1;
    return reply;
}

std::vector<Json> hostile_values()
{
    const Json scalars = {nullptr, true,      -1,          1e308,    -1e308, std::numeric_limits<std::uint64_t>::max(),
                          "",      "../../x", "-,-,1-,[[", "\xff<\n"};
    std::vector<Json> values(scalars.begin(), scalars.end());
    values.insert(values.end(),
                  {std::string(10'000, '9'), Json::array({1e308, {nullptr}}), Json{{"alliance", {-1}}, {"user", "x"}}});
    return values;
}

class HostileReplies : public ClientTest {
protected:
    /// The whole game, because some handlers open screens.
    HostileReplies() : ClientTest(DriverOptions{})
    {
        drive.until<gui_profile_terminal>();
        the<_player>().iUID = 7;
        create<AnyCaller>();
    }

    /// Dispatches the reply under each response type and each game-data operation.
    void feed_to_every_handler(Json reply)
    {
        for (const int rtype : ReplyHandlers::types()) {
            reply["rtype"] = rtype;
            feed(reply);
            if (rtype != 56 && rtype != 58 && rtype != 60 && rtype != 61 && (rtype < 159 || rtype > 162)) continue;
            for (const std::string& operation : operations()) {
                reply["type"] = operation.substr(0, operation.find('/'));
                reply["subtype"] = operation.substr(operation.find('/') + 1);
                feed(reply);
            }
        }
        drive.step();
    }

    static void feed(const Json& json)
    {
        const ReplyValue resultMap(json);
        for (const Target target : {Target::all<Listener>(), Target::all<_player>(), Target::all<_login>(),
                                    Target::all<_package>(), Target()}) {
            Reply reply{resultMap, {target, no_event}, "hostile.php"};
            EXPECT_TRUE(HTTP_RTYPE_SWITCH(reply)) << "no handler for " << json["rtype"];
        }
        destroy_all<gui_alliance_info_dialog>();
    }
};

TEST_F(HostileReplies, WithKeysMissing)
{
    feed_to_every_handler(Json::object());
    feed_to_every_handler(claiming_success(Json::object()));
}

TEST_F(HostileReplies, WithWrongAndHugeValues)
{
    // Looked up in a reply, and handed on as a text by a handler.
    ASSERT_TRUE(keys().contains("lLeaderboard") && keys().contains("alliance_chats")) << "no sources in " WB_SOURCES;
    for (const Json& value : hostile_values()) {
        feed_to_every_handler(every_key_set_to(value));
        feed_to_every_handler(claiming_success(every_key_set_to(value)));
    }
}

TEST_F(HostileReplies, ThatAreNoJsonObjectEndInOneCallback)
{
    const std::string texts[] = {"",
                                 "null",
                                 "12",
                                 "<html>",
                                 R"({"rtype": 139, "bDone)",
                                 "{\"a\":\"\xff\"}",
                                 std::string(100'000, '['),
                                 R"({"rtype": 139, "a": )" + std::string(5000, '[') + std::string(5000, ']') + "}"};
    for (const std::string& text : texts) {
        const Ref<Listener> caller = create<Listener>();
        answer({caller, 1}, text);
        drive.wait(2s);
        EXPECT_THAT(caller->events, testing::ElementsAre(1)) << text.substr(0, 30);
        EXPECT_EQ(caller->bDone, -1);
    }
}

} // namespace
} // namespace wb
