#pragma once

#include "server/replies/common_replies.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace wb {

struct Reply;

/// Inherited by the inbox's poller, whose alarm is its next poll: a reply to it is never taken as a time-out.
class InboxPoller {
protected:
    ~InboxPoller() = default;
};

/// "getPing.php", the poll of the inbox.
struct PollAnswer {
    std::string messages; ///< "[type|id|content,...]".
    int n_visitor = 0;
    int n_follower = 0;
    int n_friend_req = 0;
    bool b_is_banned = false;
    bool b_need_logout = false; ///< The account was logged in elsewhere.

    // The reply's "chat_ban", when it has one.
    bool has_chat_ban = false;
    bool chat_ban_is_banned = false;
    std::int64_t chat_ban_timestamp_end = 0; ///< Seconds since 1970.

    static PollAnswer read(const Reply& reply);
};

/// "getMessageDetail.php". A server that knows no such message answers so too, with `known` false, and one that failed
/// on it with `server_failed`.
struct MessageDetailAnswer {
    bool known = true;
    bool server_failed = false;
    bool found = false;   ///< Its "bDone" is 1.
    std::string s_detail; ///< JSON, or fields joined by "-"; empty when not found.

    // A duel challenge, which comes as its challenger rather than as a detail.
    bool is_challenge = false;
    double match_making_timer = 0; ///< Seconds left to accept.
    std::int64_t challenge_id = 0;
    int played_mg_index = 0;

    static MessageDetailAnswer read(const Reply& reply);
};

/// "setUserRating.php".
struct RatingAnswer {
    std::string dMessage;
    std::string reUrl; ///< A web address, or "".

    static RatingAnswer read(const Reply& reply);
};

/// "get_ach_all.php": the server's progress of each achievement, as far as the reply's count goes.
struct AchievementsAnswer {
    struct Entry {
        int number = 0;
        double progress = 0;
        std::int64_t reached_at = 0; ///< When the goal was reached; 0 before.
    };
    std::vector<Entry> entries; ///< Numbers are as the server sent them, unchecked.

    static AchievementsAnswer read(const Reply& reply);
};

/// "getChallengeRank.php": the player's standing in the weekly challenge, and whether the server has one for her.
struct ChallengeStandingAnswer {
    int iEventID = 0;
    double iScore = 0;
    std::string sLink;
    std::string sMessage;
    std::string sLink2;
    int iRank = 0;
    double iSecondsLeft = 0;
    std::string sType;
    int bDone = 0; ///< 1 when she stands in one.

    static ChallengeStandingAnswer read(const Reply& reply);
};

/// "getChallengeRanks.php": one of the weekly challenge's leaderboards.
struct ChallengeBoardAnswer {
    int bDone = 0; ///< 1 when the server has the board.
    std::vector<LeaderboardRow> Leaderboard;
    std::string eventType;

    static ChallengeBoardAnswer read(const Reply& reply);
};

/// A teacher or parent who is linked to the learner.
struct Observer {
    std::string parentName;
    std::string Veskaro_Code;
    bool isMonitored = false;
    std::string statusMonitor;
};

/// "getTeacherList.php": the learner's observers.
struct ObserversAnswer {
    std::vector<Observer> parents_list;

    static ObserversAnswer read(const Reply& reply);
};

/// "setTeacherCode.php": an observer's code checked or confirmed.
struct ObserverCodeAnswer {
    int bdone = 0;             ///< 1 when the code is an observer's, or the link was made.
    std::string observer_name; ///< With `bdone` 1; "undefined" without one.

    static ObserverCodeAnswer read(const Reply& reply);
};

/// "setEventHistory.php": whether the server took the event log.
struct EventLogAnswer {
    bool upload_success = false;

    static EventLogAnswer read(const Reply& reply);
};

} // namespace wb
