#pragma once

#include "runtime/values.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Alliances, missions and their rewards as the server describes them. Whatever is missing or malformed reads as 0 or
// "".

namespace wb {

class ReplyValue;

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

/// One alliance as the server describes it; the player keeps the learner's own in its `AllianceCache`.
struct alliance_record {
    std::int64_t alliance_id = 0; ///< 0 is no alliance.
    std::string name;
    std::string info;
    int icon = 0;
    double xp = 0;
    int level = 0;
    int max_user = 0;
    int current_users = 0;
    bool is_private = false;
    double cash = 0;
    double token = 0;
    double stars = 0;
    alliance_member_record alliance_creator;
    bool on_join_request = false; ///< In search results: the learner has asked to join.
};

inline const alliance_record empty_alliance_object;

/// A running mission of the learner or of their alliance, together with its definition.
struct mission_entry {
    using Chests = std::map<std::string, int>; ///< Chest kind to count.

    bool is_alliance = false;
    std::int64_t id = 0;         ///< Its "alliance_mission_id" or "user_mission_id".
    double current_progress = 0; ///< 1 is complete.
    bool is_expired = false;
    bool is_finished = false;
    std::int64_t time_started = 0;
    std::int64_t time_limit = 0;

    std::int64_t mission_id = 0;
    std::string title;
    std::string description;
    double goal_value = 0;
    std::vector<std::string> completion_rules; ///< The progress types that count.
    Chests member_rewards;
    Chests user_rewards;
};

struct mission_reward_entry {
    std::int64_t mission_reward_id = 0;
    std::string reward_type; ///< A chest kind.
    std::string reward_name;
    int reward_qty = 0;
    std::int64_t timestamp_expired = 0;
    bool is_expired = false;
    bool is_taken = false;
    std::string chest_item; ///< A gift kind.
    int chest_qty = 0;
};

struct MissionList {
    std::vector<mission_entry> missions;
    bool damaged = false; ///< An entry was no mission; `missions` holds those before it.
};

alliance_record read_alliance(const ReplyValue& alliance);

/// The level an alliance shows: the one it was given, raised while its experience lies beyond that level's range.
int alliance_level_by_xp(int level, double xp);
alliance_member_record read_alliance_member(const ReplyValue& member);
mission_entry read_mission(const ReplyValue& entry);

/// These read the texts that the player keeps: {"missions": [...]} and {"rewards": [...]}.
MissionList read_mission_list(std::string_view text);
std::vector<mission_reward_entry> read_mission_rewards(std::string_view text);

/// Inherited by a screen or widget that names the learner's own alliance: it hears at once when she founds, joins or
/// leaves one.
class AllianceListener {
public:
    virtual void on_alliance_changed() = 0;

protected:
    ~AllianceListener() = default;
};

/// Makes this the learner's alliance, saves, and tells every listener.
void scp_alliance_write_info_to_player_obj(const alliance_record& alliance);

/// Both leave out expired missions and keep equal ones in order.
std::vector<mission_entry> scp_sort_missions_by_expiration_time(std::vector<mission_entry> missions, bool ascending);
std::vector<mission_entry> scp_sort_missions_by_completion_percent(std::vector<mission_entry> missions, bool ascending);

/// The frame of a chest kind such as "GoldChest"; -1 for an unknown one.
int scp_get_reward_type_index(std::string_view name);

/// "cash" 0, "stars" 1, "xp" 2; 0 for an unknown one.
int scp_get_gift_type_index(std::string_view name);

/// Tells the gift box, if there is one, which rewards wait.
void set_up_giftbox_number(int count, const std::vector<std::int64_t>& ids);

} // namespace wb
