#pragma once

#include "server/replies/common_replies.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace wb {

/// Inherited by the inbox's poller, which alone takes an unknown message as an answer rather than a time-out.
class InboxPoller {
protected:
    ~InboxPoller() = default;
};

/// "getPing.php", the poll of the inbox.
struct PollReply {
    std::string messages; ///< "[type|id|content,...]".
    std::string n_messages;
    int n_visitor = 0;
    int n_follower = 0;
    int n_friend_req = 0;
    bool b_is_banned = false;
    bool b_need_logout = false; ///< The account was logged in elsewhere.
    bool message_error = false; ///< The server does not know the message that was asked for.

    // The reply's "chat_ban", when it has one.
    bool has_chat_ban = false;
    bool chat_ban_is_banned = false;
    std::int64_t chat_ban_timestamp_end = 0; ///< Seconds since 1970.
};

/// "getMessageDetail.php".
struct MessageDetailReply {
    std::string s_detail; ///< JSON, or fields joined by "-".

    // A duel challenge.
    double match_making_timer = 0; ///< Seconds left to accept.
    std::int64_t challenge_id = 0;
    int played_mg_index = 0;
};

/// "setUserRating.php".
struct RatingReply {
    std::string dMessage;
    std::string reUrl; ///< A web address, or "".
};

/// The progress that "get_ach_all.php" is merged into. Achievement n is at index n - 1.
struct AchievementsReply {
    std::vector<double> ach_key_cur;
    std::vector<std::int64_t> ach_timestamp; ///< When the goal was reached; 0 before.
};

/// "getChallengeRank.php", the player's standing, and "getChallengeRanks.php", a leaderboard.
struct WeeklyChallengeReply : virtual MessageReply, virtual LeaderboardReply {
    int iEventID = 0;
    std::string sLink;
    std::string sLink2;
    double iSecondsLeft = 0;

    double iScore = 0;
    int iRank = 0;
    std::string sType;

    std::string eventType;
};

/// A teacher or parent who is linked to the learner.
struct Observer {
    std::string parentName;
    std::string Veskaro_Code;
    bool isMonitored = false;
    std::string statusMonitor;
};

/// "getTeacherList.php" and "setTeacherCode.php".
struct ObserverReply {
    std::vector<Observer> parents_list;
    int bdone = 0;
    std::string observer_name;
};

/// "setEventHistory.php".
struct EventLogReply {
    bool upload_success = false;
};

} // namespace wb
