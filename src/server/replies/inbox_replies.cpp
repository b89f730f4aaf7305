#include "server/replies/inbox_replies.hpp"

#include "runtime/services.hpp"
#include "server/http/dispatch.hpp"

#include <algorithm>

namespace wb {

PollAnswer PollAnswer::read(const Reply& reply)
{
    const ReplyValue chat_ban = reply["chat_ban"];
    return {.messages = reply["messages"].text(),
            .n_visitor = reply["new_visitor"].integer(),
            .n_follower = reply["new_follower"].integer(),
            .n_friend_req = reply["friend_request"].integer(),
            .b_is_banned = reply["is_banned"].flag(),
            .b_need_logout = reply["need_logout"].flag(),
            .has_chat_ban = chat_ban.is_object(),
            .chat_ban_is_banned = chat_ban["is_banned"].flag(),
            .chat_ban_timestamp_end = chat_ban["timestamp_end"].integer64()};
}

MessageDetailAnswer MessageDetailAnswer::read(const Reply& reply)
{
    MessageDetailAnswer answer{.found = reply["bDone"].integer() == 1};
    if (!answer.found) return answer;
    answer.s_detail = reply["detail"].text();
    if (reply["detail"].present() || !reply["challenger"].present()) return answer;
    answer.is_challenge = true;
    answer.s_detail = reply["challenger"].text();
    answer.match_making_timer = reply["iSecondLeft"].number();
    answer.challenge_id = reply["challengeID"].integer64();
    answer.played_mg_index = reply["indexMG"].integer();
    return answer;
}

ObserversAnswer ObserversAnswer::read(const Reply& reply)
{
    ObserversAnswer answer;
    for (const ReplyValue& entry : reply["parents"].items()) {
        answer.parents_list.push_back({entry["parentName"].text(), entry["Veskaro_Code"].text(),
                                       entry["isMonitored"].flag(), entry["statusMonitor"].text()});
    }
    return answer;
}

ObserverCodeAnswer ObserverCodeAnswer::read(const Reply& reply)
{
    ObserverCodeAnswer answer{.bdone = reply["bdone"].integer()};
    if (answer.bdone == 1) answer.observer_name = reply["parentName"].text_or_undefined();
    return answer;
}

RatingAnswer RatingAnswer::read(const Reply& reply)
{
    const std::string link = reply["redirect_url"].text();
    return {.dMessage = reply["message"].text(), .reUrl = is_web_address(link) ? link : ""};
}

AchievementsAnswer AchievementsAnswer::read(const Reply& reply)
{
    const std::vector<ReplyValue> entries = ReplyValue::parse(reply["ach"].text())["default"].items();
    const auto count = std::min<std::int64_t>(reply["count"].integer(), std::ssize(entries));
    AchievementsAnswer answer;
    for (int i = 0; i < count; ++i) {
        const std::vector<ReplyValue> entry = entries[i].items();
        if (entry.size() >= 3) answer.entries.push_back({entry[0].integer(), entry[1].number(), entry[2].integer64()});
    }
    return answer;
}

ChallengeStandingAnswer ChallengeStandingAnswer::read(const Reply& reply)
{
    return {.iEventID = reply["iEventID"].integer(),
            .iScore = reply["iScore"].number(),
            .sLink = reply["sLink"].text(),
            .sMessage = reply["sMessage"].text(),
            .sLink2 = reply["sLink2"].text(),
            .iRank = reply["iRank"].integer(),
            .iSecondsLeft = reply["iSecondsLeft"].number(),
            .sType = reply["sType"].text_or_undefined(),
            .bDone = reply["bDone"].integer()};
}

EventLogAnswer EventLogAnswer::read(const Reply& reply)
{
    return {reply["bDone"].number() == 1};
}

ChallengeBoardAnswer ChallengeBoardAnswer::read(const Reply& reply)
{
    return {.bDone = reply["bDone"].integer(),
            .Leaderboard = read_leaderboard(reply["lLeaderboard"], "score"),
            .eventType = reply["eventType"].text()};
}

namespace {

/// The poll of the inbox.
void http_rtype_133(Reply& reply, const PollAnswer& /*answer*/)
{
    reply.deliver();
}

/// The detail of one message.
void http_rtype_38(Reply& reply, const MessageDetailAnswer& /*answer*/)
{
    reply.deliver();
}

/// The learner's rating was stored.
void http_rtype_144(Reply& reply, const RatingAnswer& /*answer*/)
{
    acknowledge_done(reply);
}

/// The server's progress of all achievements, which the controller merges with its own.
void http_rtype_33(Reply& reply, const AchievementsAnswer& /*answer*/)
{
    reply.deliver();
}

/// The player's standing in the weekly challenge.
void http_rtype_42(Reply& reply, const ChallengeStandingAnswer& /*answer*/)
{
    acknowledge(reply);
}

/// One of its leaderboards, which only its continuations take.
void http_rtype_43(Reply& reply, const ChallengeBoardAnswer& /*answer*/)
{
    acknowledge(reply);
}

/// A player was challenged to a duel. A callback runs only when the server took the challenge; a continuation hears
/// whether it did.
void http_rtype_154(Reply& reply, const DoneAcknowledgement& /*answer*/)
{
    reply.deliver_if(reply.take_done("done") == 1);
}

/// The learner's observers, which only their continuations take.
void http_rtype_50(Reply& reply, const ObserversAnswer& /*answer*/)
{
    reply.deliver();
}

/// An observer's code was checked or confirmed, which only its continuations take.
void http_rtype_152(Reply& reply, const ObserverCodeAnswer& /*answer*/)
{
    reply.deliver();
}

/// The push registration was stored, or refused. A callback runs only when it was stored; a continuation hears which.
void http_rtype_157(Reply& reply, const Acknowledgement& /*answer*/)
{
    reply.deliver_if(reply["bDone"].flag());
}

/// The event log was uploaded, or refused, which only its continuation hears.
void http_rtype_151(Reply& reply, const EventLogAnswer& /*answer*/)
{
    reply.deliver();
}

// The poll, the rating and the achievements are heard through continuations alone, and so is the detail by the poll.
const ReplyHandlers registered{
    {33, decoded<http_rtype_33>, ReplyHandler::no_target},
    {38, decoded<http_rtype_38>, ReplyHandler::no_target},
    {42, decoded<http_rtype_42>, ReplyHandler::a_caller}, // The buff bar hears it through a continuation.
    {43, decoded<http_rtype_43>, ReplyHandler::no_target},
    {50, decoded<http_rtype_50>, ReplyHandler::no_target},
    {126, acknowledge_done_silently}, // An achievement upload,
    {127, acknowledge_done},          // and one that calls back.
    {133, decoded<http_rtype_133>, ReplyHandler::no_target},
    {144, decoded<http_rtype_144>, ReplyHandler::no_target},
    {151, decoded<http_rtype_151>, ReplyHandler::no_target},
    {152, decoded<http_rtype_152>, ReplyHandler::no_target},
    {154, decoded<http_rtype_154>, ReplyHandler::no_target}, // setChallengeMultiplayer.php
    {157, decoded<http_rtype_157>, ReplyHandler::no_target}, // setFirebaseToken.php
};

} // namespace

} // namespace wb
