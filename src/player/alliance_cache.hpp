#pragma once

#include "runtime/values.hpp"

#include <string>
#include <vector>

namespace wb {

/// The person behind a membership.
struct AllianceUser {
    UserId User_ID = 0;
    std::string Chat_Name; ///< The mayor.
    std::string User_Name; ///< The town.
    int Avatar_Index = 0;
    int Level = 0;
};

/// One membership of an alliance.
struct alliance_member_record {
    enum Rank { member = 0, admin = 1, creator = 2 };
    enum Friendship { stranger = 0, request_pending = 1, friends = 2 };

    std::int64_t alliance_member_id = 0;
    std::int64_t joining_timestamp = 0;
    int level = member;
    int friendship_status = stranger;
    AllianceUser user;
};

/// What the player remembers of the learner's alliance. A fresh one stands for "no alliance".
struct AllianceCache {
    std::int64_t alliance_id = 0;
    std::string alliance_name;
    std::string alliance_info;
    int alliance_icon = 0;
    double alliance_xp = 0;
    int alliance_level = 0;
    int alliance_max_users = 0;
    int alliance_current_users = 0;
    bool alliance_is_private = false;
    double alliance_cash = 0;
    double alliance_tokens = 0;
    double alliance_stars = 0;
    alliance_member_record alliance_creator;
};

/// An amount that could not be reported to one of the mission lists because that list was damaged.
struct HeldMissionProgress {
    std::string type;
    double amount = 0;
    bool alliance = false;                  ///< Which list it is owed to.
    std::vector<std::int64_t> already_told; ///< The entries before the damage, which have had it.
};

/// The learner's missions and alliance news, as the server last told them.
struct MissionCache {
    int member_rank = -1;                            ///< An alliance_member_record::Rank once the server has said.
    std::vector<std::string> alliance_notifications; ///< Inbox messages as "id|content".

    std::string json_alliance_missions; ///< {"missions": [...]}, or "" until loaded.
    std::string json_user_missions;     ///< Likewise.
    std::string json_user_rewards;      ///< {"rewards": [...]}, or "" until loaded.
    bool rewards_callback = false;      ///< A rewards list has arrived.
    bool call_this_once = true;         ///< The gift box has not been counted yet.

    std::vector<HeldMissionProgress> alliance_missions_retry_progress_upload; ///< Oldest first.
};

} // namespace wb
