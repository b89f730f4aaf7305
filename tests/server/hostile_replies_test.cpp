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

#include <sstream>

namespace wb {
namespace {

/// The keys that the handlers read.
constexpr const char* keys =
    "ach aFriendIds alliance alliance_chats alliance_creator alliance_id alliance_joins alliance_member "
    "alliance_member_id alliance_mission alliance_mission_id alliance_missions alliance_request alliances api_key "
    "audio Avatar_Index bdone bDone bFail bFound bNameHint bRewardFriends bSocketOnline cash challengeID challenger "
    "chat chat_name Chat_Name chest_item chest_qty completion_rewards completion_rules count current_progress "
    "current_users data dColors default description detail dFollowedO dFollowers dFollowing dFollowingP dFriends "
    "dFriendsO dFriendsP dList done dOut dPlot dReqs dTimers dTown duration dVisitHistory dVisitor email endtime "
    "errType eventType fav_games feed friend_code friend_request friendship_status goal_value grade_list gs_id "
    "iAddCitizen iAddHappy iCash icon iCostCash iCostSpecial iCostTime iCount iCountO iCountP id iEventID iExpNeed "
    "iExpTotal iFinishCost iFollower iFollowing iFriends iGame iIndex iJob iKey iLevel iLikes indexMG info "
    "instant_reward iObject iOther iOutCash iRank iReqFriends iReqPLevel iReqPopulation iRequestID iRewardCash "
    "iRewardSpecial iRewardXP is_already_rewarded is_banned is_expired is_finished is_private is_taken iScore "
    "iSecondLeft iSecondsLeft iSizeX iSizeY isMonitored iSpecial iSpecial1 iSpecial2 iTBGC iTBJob iTBLoc iTBMG1 "
    "iTBMG2 iTBMG3 iTBObj iTBRew iTBTim iTBXP iTime iTimersCount iTimerTier iTimestamp iType iUID iUser iUserID "
    "iVisitor iXp iXP job jobs joining_timestamp kDesc key kName lCurrentUser lData leaderboard level Level "
    "like_decay link listType lLeaderboard login lUsers max_user member members message messages MGsQRProgress "
    "mission mission_id mission_reward_id mission_rewards missions name need_logout new_follower new_visitor "
    "new_visitor_ids newUserID on_join_request packages parentName parents payload_object point pointType "
    "quota_decay quota_left rank recordkey redirect_url result reward_name reward_qty reward_type rewards s_id "
    "score sEmail sid sKey sLang sLink sLink2 sMessage sMinimumVersion sMOTD sName social_gift social_gifts "
    "sPassword sReqObject sReqResearch sRewardUnlock stars statusMonitor sToken stt_score sType subtype sVersion "
    "text time time_left time_limit time_started timeleft timestamp_expired title token totalLikes url user "
    "user_detail User_ID user_missions user_name User_Name users users_detail value Veskaro_Code videos xp ";

constexpr const char* operations[] = {"alliance/mine",
                                      "alliance/search",
                                      "alliance/members",
                                      "alliance/get",
                                      "alliance/user_feed",
                                      "alliance/donate_status",
                                      "alliance/create",
                                      "alliance/join",
                                      "alliance/invite",
                                      "alliance/donate",
                                      "alliance_member/get",
                                      "alliance_member/upgrade_admin",
                                      "alliance_invitation/accept",
                                      "alliance_mission/list",
                                      "alliance_mission/update",
                                      "alliance_mission/leaderboard",
                                      "user_mission/list",
                                      "mission_rewards/list",
                                      "mission_rewards/accept",
                                      "mission_rewards/clear",
                                      "social_gift/send",
                                      "social_gift/list",
                                      "social_gift/timeleft"};

Json every_key_set_to(const Json& value)
{
    Json reply = Json::object();
    std::istringstream names(keys);
    for (std::string key; names >> key;) reply[key] = value;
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
            for (const std::string operation : operations) {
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
