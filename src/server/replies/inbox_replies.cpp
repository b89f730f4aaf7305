#include "server/replies/inbox_replies.hpp"

#include "player/_player.hpp"
#include "rewards/fwd.hpp"
#include "server/http/dispatch.hpp"
#include "server/http/requests.hpp"

namespace wb {
namespace {

/// The poll of the inbox.
void http_rtype_133(Reply& reply)
{
    reply.fill<PollReply>([&](auto& to) {
        to.messages = to.n_messages = reply["messages"].text();
        to.n_visitor = reply["new_visitor"].integer();
        to.n_follower = reply["new_follower"].integer();
        to.n_friend_req = reply["friend_request"].integer();
        to.b_is_banned = reply["is_banned"].flag();
        to.b_need_logout = reply["need_logout"].flag();
        const ReplyValue chat_ban = reply["chat_ban"];
        to.has_chat_ban = chat_ban.is_object();
        to.chat_ban_is_banned = chat_ban["is_banned"].flag();
        to.chat_ban_timestamp_end = chat_ban["timestamp_end"].integer64();
    });
    reply.deliver();
}

/// The detail of one message.
void http_rtype_38(Reply& reply)
{
    const bool found = reply.take_done() == 1;
    reply.fill<MessageDetailReply>([&](auto& to) {
        to.s_detail = found ? reply["detail"].text() : "";
        if (!found || reply["detail"].present() || !reply["challenger"].present()) return;
        to.s_detail = reply["challenger"].text();
        to.match_making_timer = reply["iSecondLeft"].number();
        to.challenge_id = reply["challengeID"].integer64();
        to.played_mg_index = reply["indexMG"].integer();
    });
    reply.deliver();
}

/// The learner's rating was stored.
void http_rtype_144(Reply& reply)
{
    const std::string link = reply["redirect_url"].text();
    reply.fill<RatingReply>([&](auto& to) {
        to.dMessage = reply["message"].text();
        to.reUrl = is_web_address(link) ? link : "";
    });
    acknowledge_done(reply);
}

/// `entry` is the achievement's number, the server's progress and its time. The greater progress wins.
void merge_achievement(AchievementsReply& local, const std::vector<ReplyValue>& entry, Target controller)
{
    if (entry.size() < 3) return;
    const int number = entry[0].integer();
    if (number < 1 || number > std::min(std::ssize(local.ach_key_cur), std::ssize(local.ach_timestamp))) return;

    double& progress = local.ach_key_cur[number - 1];
    std::int64_t& time = local.ach_timestamp[number - 1];
    if (progress <= entry[1].number()) {
        progress = entry[1].number();
        time = entry[2].integer64();
        return;
    }
    time = unix_time();
    scp_http_request({controller, achievements_event::answered}, "post_ach.php",
                     {{"id", std::to_string(the<_player>().iUID)},
                      {"ach_id", std::to_string(number)},
                      {"ach_val", to_text(progress)},
                      {"ach_timestamp", std::to_string(time)}});
}

/// The server's progress of all achievements.
void http_rtype_33(Reply& reply)
{
    const std::vector<ReplyValue> entries = ReplyValue::parse(reply["ach"].text())["default"].items();
    const auto count = std::min<std::int64_t>(reply["count"].integer(), std::ssize(entries));
    reply.fill<AchievementsReply>([&](auto& local) {
        for (int i = 0; i < count; ++i) merge_achievement(local, entries[i].items(), reply.callback.target);
    });
    reply.deliver();
}

/// The player's standing in the weekly challenge.
void http_rtype_42(Reply& reply)
{
    reply.fill<WeeklyChallengeReply>([&](auto& to) {
        to.iEventID = reply["iEventID"].integer();
        to.iScore = reply["iScore"].number();
        to.sLink = reply["sLink"].text();
        to.sMessage = reply["sMessage"].text();
        to.sLink2 = reply["sLink2"].text();
        to.iRank = reply["iRank"].integer();
        to.iSecondsLeft = reply["iSecondsLeft"].number();
        to.sType = reply["sType"].text_or_undefined();
    });
    acknowledge(reply);
}

/// One of its leaderboards.
void http_rtype_43(Reply& reply)
{
    reply.fill<WeeklyChallengeReply>([&](auto& to) {
        to.iEventID = reply["iEventID"].integer();
        to.sLink = reply["sLink"].text_or_undefined();
        to.sMessage = reply["sMessage"].text_or_undefined();
        to.sLink2 = reply["sLink2"].text_or_undefined();
        to.iSecondsLeft = reply["iSecondsLeft"].number();
        to.Leaderboard = read_leaderboard(reply["lLeaderboard"], "score");
        to.eventType = reply["eventType"].text();
    });
    acknowledge(reply);
}

/// A player was challenged to a duel.
void http_rtype_154(Reply& reply)
{
    reply.deliver_if(reply.take_done("done") == 1);
}

/// The learner's observers.
void http_rtype_50(Reply& reply)
{
    reply.fill<ObserverReply>([&](auto& to) {
        to.parents_list.clear();
        for (const ReplyValue& entry : reply["parents"].items()) {
            to.parents_list.push_back({entry["parentName"].text(), entry["Veskaro_Code"].text(),
                                       entry["isMonitored"].flag(), entry["statusMonitor"].text()});
        }
    });
    reply.deliver();
}

/// An observer's code was checked or confirmed.
void http_rtype_152(Reply& reply)
{
    reply.fill<ObserverReply>([&](auto& to) {
        to.bdone = reply["bdone"].integer();
        if (to.bdone == 1) to.observer_name = reply["parentName"].text_or_undefined();
    });
    reply.deliver();
}

/// The event log was uploaded.
void http_rtype_151(Reply& reply)
{
    reply.fill<EventLogReply>([&](auto& to) { to.upload_success = reply["bDone"].number() == 1; });
    reply.deliver();
}

const ReplyHandlers registered{
    {33, http_rtype_33},     {38, http_rtype_38},   {42, http_rtype_42},
    {43, http_rtype_43},     {50, http_rtype_50},   {126, acknowledge_done_silently}, // An achievement upload,
    {127, acknowledge_done},                                                          // and one that calls back.
    {133, http_rtype_133},   {144, http_rtype_144}, {151, http_rtype_151},
    {152, http_rtype_152},   {154, http_rtype_154}, {157, call_back_on_success}, // setFirebaseToken.php
};

} // namespace

} // namespace wb
