/*
 * Checks how mission lists are read and sorted, how a level follows from experience, and which
 * missions hear of progress on a rule. The progress tests write made-up lists straight into the
 * player's JSON fields, make progress, and compare the setGameData.php requests that the test
 * server received. They read those through updates(), which remembers how far it has read, so a
 * call reports just what came after the one before it.
 */
#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "player/currencies.hpp"
#include "player/levels.hpp"
#include "player/mission_progress.hpp"
#include "server/replies/reply_value.hpp"
#include "support/learner.hpp"
#include "support/lone_player.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wb {
namespace {

using Updates = std::vector<std::string>;

std::string entry(std::string_view owner, int id, std::string_view rule)
{
    // Doubled braces are literal ones to fmt: entry("user", 2, "mg_play") gives
    // {"user_mission_id": 2, "mission": {"completion_rules": [["mg_play", 1]]}}.
    return fmt::format(R"({{"{}_mission_id": {}, "mission": {{"completion_rules": [["{}", 1]]}}}})", owner, id, rule);
}

std::string list(std::initializer_list<std::string> entries)
{
    // The entries are joined unchecked, so a test can slip a bare 7 in among the objects to make a
    // damaged list.
    return fmt::format(R"({{"missions": [{}]}})", fmt::join(entries, ","));
}

TEST(MissionRecords, AreReadLenientlyAndSorted)
{
    const MissionList read = read_mission_list(R"({"missions": [
        {"user_mission_id": 1, "time_limit": 5, "is_expired": 1, "mission": {}},
        {"user_mission_id": "2", "time_limit": "30", "current_progress": 0.5, "mission": {}},
        {"alliance_mission_id": 3, "time_limit": 20, "mission": {"completion_rewards": {"member": {"JadeChest": 2}}}},
        {"user_mission_id": 4, "time_limit": 30, "mission": {}}]})");
    const auto ids = [](const std::vector<mission_entry>& missions) {
        std::string text;
        for (const mission_entry& mission : missions) text += std::to_string(mission.id);
        return text;
    };
    // The expired mission 1 stays in the list read but is dropped by the sort, though its limit of
    // 5 is the shortest. Mission 3 leads with 20; 2 and 4 tie at 30 and keep their order.
    EXPECT_EQ(ids(scp_sort_missions_by_expiration_time(read.missions, true)), "324");
    // False sorts downwards: 2 has progress 0.5, while 3 and 4 give none and stay in list order.
    EXPECT_EQ(ids(scp_sort_missions_by_completion_percent(read.missions, false)), "234");
    EXPECT_TRUE(read.missions[2].is_alliance);
    EXPECT_EQ(scp_get_reward_type_index(read.missions[2].member_rewards.begin()->first), 8);
    // The lookup minds upper and lower case, and a miss is -1.
    EXPECT_EQ(scp_get_reward_type_index("jadechest"), -1);
    EXPECT_EQ(read_alliance(ReplyValue::parse(R"({"alliance_id": "7", "max_user": 20})")).max_user, 20);
}

using AllianceRecords = LonePlayerTest;

TEST_F(AllianceRecords, TheLevelShownRisesWhileTheExperienceLiesBeyondItsRange)
{
    const double end_of_2 = level_range(2).end;
    EXPECT_EQ(alliance_level_by_xp(2, end_of_2), 2) << "the end of the range is still in it";
    EXPECT_EQ(alliance_level_by_xp(2, end_of_2 + 1), 3);
    // One call may climb several levels: from 2, experience just past the range of 5 gives 6.
    EXPECT_EQ(alliance_level_by_xp(2, level_range(5).end + 1), 6);
    EXPECT_EQ(alliance_level_by_xp(7, 0), 7) << "a level is never lowered";
    EXPECT_EQ(alliance_level_by_xp(0, 0), 0);
}

class MissionProgress : public OnlineTownTest {
protected:
    /// The missions are made up, so the server has none to update: it answers each update as taken.
    MissionProgress() { server.misbehave("setGameData.php", {.reply = R"({"rtype": 161, "bDone": 1})"}); }

    /// What the server has been told since the last call.
    Updates updates()
    {
        // Requests leave in their own time, so the log is read only after this pause.
        drive.wait(1.5s);
        Updates told;
        const auto requests = server.received("setGameData.php");
        for (; seen < requests.size(); ++seen) {
            const Json message = requests[seen].json("message");
            told.push_back(fmt::format("{} {} {}", message["payload_type"].get<std::string>(),
                                       message["payload_id"].dump(), message["payload_object"].dump()));
        }
        return told;
    }

    // An index into the server's whole log, kept between calls.
    std::size_t seen = 0;
};

TEST_F(MissionProgress, ReachesEveryMissionWithTheRule)
{
    _player& player = the<_player>();
    player.json_alliance_missions = list({entry("alliance", 1, "player_item_xp")});
    player.json_user_missions = list({entry("user", 2, "player_item_xp"), entry("user", 3, "player_item_level"),
                                      entry("user", 4, "player_item_cash")});
    // Two levels are gained on the way and each reports 1 before the sum of 250 goes out. Spending
    // 5 cash afterwards makes no progress, so mission 4 gets no update.
    scp_player_add_xp(get_start_xp_for_level(3));
    scp_player_add_cash(-5);
    EXPECT_EQ(updates(),
              (Updates{R"(user_mission 3 {"player_item_level":1})", R"(user_mission 3 {"player_item_level":1})",
                       R"(alliance_mission 1 {"player_item_xp":250})", R"(user_mission 2 {"player_item_xp":250})"}));
}

// The server takes the updates in the order they were made, though requests travel side by side: the learner's own
// goes once the alliance's, made before it, has been answered, however slowly.
TEST_F(MissionProgress, ReachesTheServerInTheOrderItWasMade)
{
    _player& player = the<_player>();
    player.json_alliance_missions = list({entry("alliance", 1, "mg_play")});
    player.json_user_missions = list({entry("user", 2, "mg_play")});
    server.misbehave("setGameData.php alliance_mission/update",
                     {.delay = 3s, .reply = R"({"rtype": 159, "bDone": 1})", .times = 1});
    scp_check_and_upload_mission_progress("mg_play", 1);
    // This reads after 1.5 s, inside the 3 s delay of the first answer; the next reading comes
    // after 3.5 s or more.
    EXPECT_EQ(updates(), Updates{R"(alliance_mission 1 {"mg_play":1})"});
    drive.wait(2s);
    EXPECT_EQ(updates(), Updates{R"(user_mission 2 {"mg_play":1})"});
}

TEST_F(MissionProgress, HeldUpByADamagedListCountsOnceEverywhere)
{
    _player& player = the<_player>();
    player.json_alliance_missions = list({entry("alliance", 1, "mg_play"), "7", entry("alliance", 2, "mg_play")});
    player.json_user_missions = list({entry("user", 3, "mg_play")});
    scp_check_and_upload_mission_progress("mg_play", 1);
    report_mission_progress_after(1s, "mg_play", 1);
    // Missions 1 and 3 hear of both reports, which makes four. Mission 2, behind the damaged
    // entry, has its share held back.
    EXPECT_EQ(updates().size(), 4U);

    player.json_alliance_missions = list({entry("alliance", 1, "mg_play"), entry("alliance", 2, "mg_play")});
    resend_held_mission_progress();
    resend_held_mission_progress();
    // The held reports arrive as one sum, 1 + 1 = 2, for mission 2 alone, and the second resend
    // finds nothing left to send.
    EXPECT_EQ(updates(), Updates{R"(alliance_mission 2 {"mg_play":2})"});
}

} // namespace
} // namespace wb
