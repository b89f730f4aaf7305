/*
 * Turns the server's replies about alliances, missions and rewards into records, and keeps the
 * learner's own alliance up to date. The readers take parsed values or, for the lists, raw text,
 * and copy fields by name; the outer ones call the inner ones for members, missions and chests.
 * Other functions sort missions and turn the names of kinds into numbers.
 * `scp_alliance_write_info_to_player_obj` makes a record the learner's alliance: it sets rank and
 * record, saves, and then tells the listeners.
 */
#include "player/alliance_records.hpp"

#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/levels.hpp"
#include "rewards/rewards.hpp"
#include "server/http/dispatch.hpp"
#include "town/interaction/hud/gift_count.hpp"

#include <algorithm>
#include <array>

namespace wb {
namespace {

// The position in this list is the number that `scp_get_reward_type_index` returns, so "GoldChest"
// is 2. A new kind belongs at the end, or others change their number.
constexpr std::array<std::string_view, 9> chest_kinds{"BronzeChest",   "SilverChest",     "GoldChest",
                                                      "PlatinumChest", "AquamarineChest", "RubyChest",
                                                      "EmeraldChest",  "DiamondChest",    "JadeChest"};
constexpr std::array<std::string_view, 3> gift_kinds{"cash", "stars", "xp"};

int index_in(const auto& names, std::string_view name, int unknown)
{
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? unknown : static_cast<int>(found - names.begin());
}

mission_entry::Chests read_chests(const ReplyValue& rewards)
{
    mission_entry::Chests chests;
    for (const auto& [kind, count] : rewards.members()) chests[kind] = count.integer();
    return chests;
}

// Works on its own copy and drops expired missions before sorting. `key` points to the field to
// compare. Ties keep the order they came in whichever way the list is sorted, so a descending list
// is not simply the ascending one reversed.
std::vector<mission_entry> sorted_by(std::vector<mission_entry> missions, auto key, bool ascending)
{
    std::erase_if(missions, [](const mission_entry& mission) { return mission.is_expired; });
    if (ascending)
        std::ranges::stable_sort(missions, std::less{}, key);
    else
        std::ranges::stable_sort(missions, std::greater{}, key);
    return missions;
}

} // namespace

int alliance_level_by_xp(int level, double xp)
{
    return level_reached(level_table(), level, xp);
}

alliance_record read_alliance(const ReplyValue& alliance)
{
    // The names must stay in the order in which the struct declares them, as C++ requires of
    // designated initialisers.
    return {.alliance_id = alliance["alliance_id"].integer64(),
            .name = alliance["name"].text(),
            .info = alliance["info"].text(),
            .icon = alliance["icon"].integer(),
            .xp = alliance["xp"].number(),
            .level = alliance["level"].integer(),
            .max_user = alliance["max_user"].integer(),
            .current_users = alliance["current_users"].integer(),
            .is_private = alliance["is_private"].flag(),
            .cash = alliance["cash"].number(),
            .token = alliance["token"].number(),
            .stars = alliance["stars"].number(),
            .alliance_creator = read_alliance_member(alliance["alliance_creator"]),
            .on_join_request = alliance["on_join_request"].flag()};
}

alliance_member_record read_alliance_member(const ReplyValue& member)
{
    const ReplyValue user = member["user"];
    return {.alliance_member_id = member["alliance_member_id"].integer64(),
            .joining_timestamp = member["joining_timestamp"].integer64(),
            .level = member["level"].integer(),
            .friendship_status = member["friendship_status"].integer(),
            .user = {.User_ID = user["User_ID"].integer64(),
                     .Chat_Name = user["Chat_Name"].text(),
                     .User_Name = user["User_Name"].text(),
                     .Avatar_Index = user["Avatar_Index"].integer(),
                     .Level = user["Level"].integer()}};
}

// Progress and times come from the entry itself; title, goal, rules and rewards come from the
// definition nested in its "mission".
mission_entry read_mission(const ReplyValue& entry)
{
    const ReplyValue definition = entry["mission"];
    // The key that is present tells the two kinds apart: an entry with just "user_mission_id" 7
    // becomes a mission of the learner with id 7.
    const bool is_alliance = entry["alliance_mission_id"].present();
    mission_entry mission{.is_alliance = is_alliance,
                          .id = entry[is_alliance ? "alliance_mission_id" : "user_mission_id"].integer64(),
                          .current_progress = entry["current_progress"].number(),
                          .is_expired = entry["is_expired"].flag(),
                          .is_finished = entry["is_finished"].flag(),
                          .time_started = entry["time_started"].integer64(),
                          .time_limit = entry["time_limit"].integer64(),
                          .mission_id = definition["mission_id"].integer64(),
                          .title = definition["title"].text(),
                          .description = definition["description"].text(),
                          .goal_value = definition["goal_value"].number(),
                          .member_rewards = read_chests(definition["completion_rewards"]["member"]),
                          .user_rewards = read_chests(definition["completion_rewards"]["user"])};
    // A rule is a list of which the first item alone is kept: [["player_item_xp", 500], []] gives
    // "player_item_xp", and the empty rule is passed over.
    for (const ReplyValue& rule : definition["completion_rules"].items())
        if (const auto parts = rule.items(); !parts.empty()) mission.completion_rules.push_back(parts.front().text());
    return mission;
}

MissionList read_mission_list(std::string_view text)
{
    MissionList list;
    for (const ReplyValue& entry : ReplyValue::parse(text)["missions"].items()) {
        // Reading stops at the first entry without a "mission" object. If the second of three is
        // damaged, the list holds the first, and the third is not looked at.
        list.damaged = !entry["mission"].is_object();
        if (list.damaged) break;
        list.missions.push_back(read_mission(entry));
    }
    return list;
}

// Nothing is filtered: expired and taken rewards are in the result with their flags set, for the
// caller to tell apart.
std::vector<mission_reward_entry> read_mission_rewards(std::string_view text)
{
    std::vector<mission_reward_entry> rewards;
    for (const ReplyValue& reward : ReplyValue::parse(text)["rewards"].items())
        rewards.push_back({.mission_reward_id = reward["mission_reward_id"].integer64(),
                           .reward_type = reward["reward_type"].text(),
                           .reward_name = reward["reward_name"].text(),
                           .reward_qty = reward["reward_qty"].integer(),
                           .timestamp_expired = reward["timestamp_expired"].integer64(),
                           .is_expired = reward["is_expired"].flag(),
                           .is_taken = reward["is_taken"].flag(),
                           .chest_item = reward["chest_item"].text(),
                           .chest_qty = reward["chest_qty"].integer()});
    return rewards;
}

// The learner becomes creator when the alliance names her id as its founder's. An id of 0 is ruled
// out, so a founder missing from the reply cannot match a player who has no id. In an alliance
// that another founded, a creator's rank falls to member, while -1 or admin stays.
void scp_alliance_write_info_to_player_obj(const alliance_record& alliance)
{
    _player& player = the<_player>();
    // The rank goes with the alliance. Its founder leads it from the moment the server made it, not from the next
    // start, when the server is asked for her rank; out of every alliance, or in one that another founded, she leads
    // none.
    if (alliance.alliance_id != 0 && player.iUID != 0 && alliance.alliance_creator.user.User_ID == player.iUID)
        player.member_rank = alliance_member_record::creator;
    else if (alliance.alliance_id == 0)
        player.member_rank = -1;
    else if (player.member_rank == alliance_member_record::creator)
        player.member_rank = alliance_member_record::member;
    // Stored before the listeners are called, so that one that reads the player's alliance finds
    // the new one.
    player.alliance = alliance;
    // Her alliance news goes with the alliance it was written in, and its notification with it.
    player.alliance_notifications.clear();
    withdraw_notification("alliance_invi");
    scp_player_save();
    // The rows that name the learner's alliance follow at once, not when they are next made.
    for (Object* instance : all<Object>()) {
        // Not every object is a listener: the cast picks out those that are, and any no longer
        // alive are passed over.
        if (auto* listener = dynamic_cast<AllianceListener*>(instance); listener && instance->alive())
            listener->on_alliance_changed();
    }
}

std::vector<mission_entry> scp_sort_missions_by_expiration_time(std::vector<mission_entry> missions, bool ascending)
{
    return sorted_by(std::move(missions), &mission_entry::time_limit, ascending);
}

// Compares `current_progress`, a fraction: ascending puts 0.4 before 0.9.
std::vector<mission_entry> scp_sort_missions_by_completion_percent(std::vector<mission_entry> missions, bool ascending)
{
    return sorted_by(std::move(missions), &mission_entry::current_progress, ascending);
}

int scp_get_reward_type_index(std::string_view name)
{
    return index_in(chest_kinds, name, -1);
}

int scp_get_gift_type_index(std::string_view name)
{
    return index_in(gift_kinds, name, 0);
}

void set_up_giftbox_number(int count, const std::vector<std::int64_t>& ids)
{
    // The count replaces the one in the box, while the ids go after those it already holds.
    for_each_as<GiftCount>(Target::all<btn_giftbox>(), [&](GiftCount& box) {
        box.n_reward = count;
        box.gift_ids_array.insert(box.gift_ids_array.end(), ids.begin(), ids.end());
    });
}

} // namespace wb
