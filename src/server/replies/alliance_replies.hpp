#pragma once

#include "server/replies/reply_value.hpp"

#include <string>
#include <vector>

namespace wb {

struct Reply;

// The answers of the game-data API. Fields named json_* or *_json hold JSON texts.

/// A list that a read of "alliance" ("search", "user_feed"), "alliance_join" or "alliance_chat" brings, as it came.
struct AllianceListAnswer {
    std::vector<ReplyValue> items;

    static AllianceListAnswer read(const Reply& reply);
};

/// "alliance_member"/"get": one member, when the server found her.
struct AllianceMemberAnswer {
    bool found = false; ///< Its "bFound" is set.
    ReplyValue member;  ///< With her "user" and her rank, "level".

    static AllianceMemberAnswer read(const Reply& reply);
};

/// "alliance"/"members". A callback hears only a list that was found; a continuation hears the answer either way.
struct AllianceMembersAnswer {
    bool found = false; ///< Its "bFound" is set.
    std::vector<ReplyValue> members;

    static AllianceMembersAnswer read(const Reply& reply);
};

/// "alliance"/"mine": the learner's own alliance, which the player keeps before the caller hears it.
struct OwnAllianceAnswer {
    bool found = false; ///< The server found her alliance, with its record.
    ReplyValue alliance;

    static OwnAllianceAnswer read(const Reply& reply);
};

/// "alliance"/"get", when the server found the alliance. One that it found without its record is not answered: the
/// learner reads the server's words beside the window that asked.
struct AllianceAnswer {
    ReplyValue alliance;

    static AllianceAnswer read(const Reply& reply);
};

/// What a change of "alliance", "alliance_member", "alliance_join", "alliance_invitation" or "alliance_chat" answers:
/// the server's verdict and words, and what it changed.
struct AllianceChangeAnswer {
    enum Joining { join_refused = 0, joined = 1, join_requested = 2 };

    bool success = false; ///< Its "bDone" is set.
    /// Its "sMessage"; "undefined" without one, but for a join request's or an invitation's answer, which has "".
    std::string message;
    Joining join_success = join_refused;    ///< For "alliance"/"join".
    ReplyValue alliance_data_obj;           ///< The alliance that was made, changed or joined.
    ReplyValue updated_alliance_member_map; ///< The member whose rank changed.

    static AllianceChangeAnswer read(const Reply& reply);
};

/// "alliance"/"donate_status", when the server found it, and "alliance"/"donate": the quota the server keeps, and for a
/// donation its verdict.
struct DonationAnswer {
    bool donated = false;   ///< A donation that the server took: "donate" with its "bDone" set.
    std::string message;    ///< The server's words on a donation; "undefined" without them.
    ReplyValue quota_left;  ///< {"stars", "cash"}: how many of each the learner may still give.
    ReplyValue quota_decay; ///< The same, in seconds until the quota renews.

    static DonationAnswer read(const Reply& reply);
};

/// "alliance_mission"/"list". The player keeps the list as it came, and the missions' progress that waited for it goes.
struct AllianceMissionsAnswer {
    bool found = false;               ///< Its "bFound" is set.
    std::vector<ReplyValue> missions; ///< Those that have not expired.

    static AllianceMissionsAnswer read(const Reply& reply);
};

/// Inherited by a list of the alliance's missions: the server tells that one of them moved on.
class AllianceMissionListener {
public:
    virtual void on_mission_changed(const ReplyValue& mission) = 0;

protected:
    ~AllianceMissionListener() = default;
};

/// Puts the mission in the place of the one with its id; whether the list had that one.
bool replace_mission(std::vector<ReplyValue>& missions, const ReplyValue& updated);

/// "user_mission"/"list", when the server found the learner's missions. The player keeps them.
struct UserMissionsAnswer {
    std::string json_user_missions; ///< {"missions": [...]}.

    static UserMissionsAnswer read(const Reply& reply);
};

/// "mission_rewards"/"list", when the server found the rewards. The player keeps them.
struct MissionRewardsAnswer {
    std::string json_user_rewards; ///< {"rewards": [...]}.

    static MissionRewardsAnswer read(const Reply& reply);
};

/// The leaderboard of "mission" (the top alliances) or of "alliance_mission" (the members of the learner's), keyed by
/// rank.
struct MissionLeaderboardAnswer {
    std::string json_leaderboard = "[]"; ///< "[]" when there is none.

    static MissionLeaderboardAnswer read(const Reply& reply);
};

/// The changes of "mission_rewards": one chest taken ("accept"), every chest ("accept_all"), or the list cleared.
struct RewardClaimAnswer {
    bool claimed = false;     ///< Its "bDone" is set.
    std::string message;      ///< The server's words, "undefined" when it has none.
    std::string json_rewards; ///< What the chests held, when they were claimed.

    static RewardClaimAnswer read(const Reply& reply);
};

/// "social_gift"/"list", "timeleft" and "accept".
struct GiftsAnswer {
    int bDone = 0;                  ///< 1 when "accept" handed the gift over.
    std::string json_social_gifts;  ///< {"gifts": [...]}, when "list" found them.
    std::string json_gift_timeleft; ///< {"stars", "cash", "xp"} in seconds, when "timeleft" found them.

    static GiftsAnswer read(const Reply& reply);
};

/// "social_gift"/"send": whether the gift went, with the server's words. A callback runs with `bDone` -1.
struct GiftSendAnswer {
    bool sent = false;      ///< Its "bDone" is set.
    std::string message;    ///< "undefined" without words.
    ReplyValue social_gift; ///< The gift that went, with its "type" and "qty"; absent unless it went.

    static GiftSendAnswer read(const Reply& reply);
};

} // namespace wb
