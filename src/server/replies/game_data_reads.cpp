#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "player/mission_progress.hpp"
#include "server/http/dispatch.hpp"
#include "server/replies/alliance_replies.hpp"
#include "server/replies/social_replies.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"

#include <fmt/core.h>

namespace wb {
namespace {

constexpr int notice_depth_offset = 40;
constexpr Frames rewards_callback_delay{5};

bool found(const Reply& reply)
{
    return reply["bFound"].flag();
}

/// The JSON text of an object whose one member is the array.
std::string wrapped(std::string_view key, const ReplyValue& array)
{
    return fmt::format(R"({{"{}":{}}})", key, array.is_array() ? array.json() : "[]");
}

void own_alliance(Reply& reply)
{
    if (found(reply) && reply["alliance"].is_object())
        scp_alliance_write_info_to_player_obj(read_alliance(reply["alliance"]));
    reply.deliver();
}

void take_list(Reply& reply, std::vector<ReplyValue> AllianceReadReply::*list, std::string_view key)
{
    reply.fill<AllianceReadReply>([&](auto& to) { to.*list = reply[key].items(); });
    reply.deliver();
}

void members(Reply& reply)
{
    reply.fill<AllianceReadReply>([&](auto& to) { to.got_members = found(reply); });
    if (!found(reply)) return reply.drop();
    take_list(reply, &AllianceReadReply::members, "members");
}

void one_alliance(Reply& reply)
{
    if (!found(reply)) return reply.drop();
    if (!reply["alliance"].present()) {
        show_info_dialog("Invitations", reply["sMessage"].text(), reply.callback.target.first()->elements_layer());
        return reply.drop();
    }
    reply.fill<AllianceReadReply>([&](auto& to) { to.alliance_object = reply["alliance"]; });
    reply.deliver();
}

void donation_status(Reply& reply)
{
    if (!found(reply)) return reply.drop();
    reply.fill<DonationReply>([&](auto& to) { to.take_quota(reply.resultMap); });
    reply.deliver();
}

void alliance_missions(Reply& reply)
{
    // A list that is not found still answers: the missions window waits for both of its lists.
    reply.fill<AllianceMissionsReply>([&](auto& to) {
        to.got_alliance_missions = true;
        to.alliance_missions_found = found(reply);
        if (!to.alliance_missions_found) to.missions.clear();
    });
    if (!found(reply)) return reply.deliver();

    const ReplyValue missions = reply["alliance_missions"];
    reply.fill<AllianceMissionsReply>([&](auto& to) {
        to.missions = missions.items();
        std::erase_if(to.missions,
                      [](const auto& entry) { return !entry.is_object() || entry["is_expired"].number() != 0; });
    });
    if (exists<_player>()) {
        if (missions.is_array()) the<_player>().json_alliance_missions = wrapped("missions", missions);
        resend_held_mission_progress();
    }
    reply.deliver();
}

void leaderboard(Reply& reply, std::string MissionLeaderboardReply::*field)
{
    const bool has_one = found(reply) && reply["leaderboard"].present();
    reply.fill<MissionLeaderboardReply>([&](auto& to) { to.*field = has_one ? reply["leaderboard"].json() : "[]"; });
    reply.deliver();
}

void own_rank(Reply& reply)
{
    const ReplyValue member = reply["member"];
    _player* const player = first<_player>().get();
    if (found(reply) && player && member["user"]["User_ID"].whole_number() == player->iUID)
        player->member_rank = member["level"].integer();
    reply.drop();
}

/// The reads of the alliance families.
void http_rtype_56(Reply& reply)
{
    const std::string operation = reply.operation();
    if (operation == "alliance/mine") return own_alliance(reply);
    if (operation == "alliance/search") return take_list(reply, &AllianceReadReply::alliances_list, "alliances");
    if (operation == "alliance/members") return members(reply);
    if (operation == "alliance/get") return one_alliance(reply);
    if (operation == "alliance/user_feed") return take_list(reply, &AllianceReadReply::feed, "feed");
    if (operation == "alliance/donate_status") return donation_status(reply);
    if (operation == "alliance_join/list") return take_list(reply, &AllianceReadReply::join_requests, "alliance_joins");
    if (operation == "alliance_chat/list")
        return take_list(reply, &AllianceReadReply::alliance_chat_buffer, "alliance_chats");
    if (operation == "alliance_mission/list") return alliance_missions(reply);
    if (operation == "alliance_mission/leaderboard")
        return leaderboard(reply, &MissionLeaderboardReply::json_members_leaderboard);
    if (operation == "mission/leaderboard")
        return leaderboard(reply, &MissionLeaderboardReply::json_alliance_leaderboard);
    if (operation == "alliance_member/get") return own_rank(reply);
    reply.drop();
}

/// The search for players. When nobody is found the learner is told, and the callback runs with `bDone` -1.
void http_rtype_57(Reply& reply)
{
    const std::string ids = reply["users"].text();
    reply.fill<UserSearchReply>([&](auto& to) { to.searched_users_ids = ids; });
    if (ids.empty()) {
        show_info_dialog(localizedString("notification"), localizedString("no_such_user"),
                         reply.callback.target.first()->depth - notice_depth_offset);
        return;
    }
    reply.fill<UserSearchReply>([&](auto& to) { to.searched_users = reply["users_detail"]; });
    reply.deliver();
}

/// Gifts: the list, the time until the next may be sent, and one accepted.
void http_rtype_58(Reply& reply)
{
    const std::string subtype = reply["subtype"].text();
    if (subtype == "accept") reply.take_done();
    if (found(reply) || reply["bDone"].flag()) {
        reply.fill<GiftReply>([&](auto& to) {
            if (subtype == "list") to.json_social_gifts = wrapped("gifts", reply["social_gifts"]);
            if (subtype == "timeleft") to.json_gift_timeleft = reply["timeleft"].json();
        });
    }
    reply.deliver();
}

/// The learner's own missions.
void http_rtype_60(Reply& reply)
{
    if (!found(reply) || reply.operation() != "user_mission/list") return reply.drop();
    const std::string missions = wrapped("missions", reply["user_missions"]);
    reply.fill<UserMissionsReply>([&](auto& to) {
        to.json_user_missions = missions;
        to.got_user_missions = true;
    });
    if (exists<_player>()) the<_player>().json_user_missions = missions;
    reply.deliver();
}

/// The rewards of finished missions.
void http_rtype_61(Reply& reply)
{
    if (!found(reply) || reply.operation() != "mission_rewards/list") return reply.drop();
    const std::string rewards = wrapped("rewards", reply["mission_rewards"]);
    reply.fill<UserMissionsReply>([&](auto& to) { to.json_user_rewards = rewards; });
    if (_player* const player = first<_player>().get()) {
        player->json_user_rewards = rewards;
        player->rewards_callback = true;
    }
    reply.fill<Object>([&](auto& to) { to.event_after(rewards_callback_delay, reply.callback.event); });
    reply.drop();
}

const ReplyHandlers registered{
    {56, http_rtype_56}, {57, http_rtype_57}, {58, http_rtype_58}, {60, http_rtype_60}, {61, http_rtype_61},
};

} // namespace

void DonationReply::take_quota(const ReplyValue& answer)
{
    donation_type = answer["subtype"].text();
    donations_left_json = answer["quota_left"].json();
    donations_time_left_json = answer["quota_decay"].json();
}

} // namespace wb
