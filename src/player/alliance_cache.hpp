#pragma once

#include "player/alliance_records.hpp"

#include <string>
#include <vector>

namespace wb {

/// An amount that could not be reported to one of the mission lists because that list was damaged.
struct HeldMissionProgress {
    std::string type;
    double amount = 0;
    bool alliance = false;                  ///< Which list it is owed to.
    std::vector<std::int64_t> already_told; ///< The entries before the damage, which have had it.
};

/// The learner's alliance, missions and alliance news, as the server last told them.
struct AllianceCache {
    alliance_record alliance;                        ///< A fresh one stands for "no alliance".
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
