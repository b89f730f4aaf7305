/*
 * Turns the sorted missions into at most three badges, stacked downwards, with their times and two
 * picture numbers. The task's picture comes from the mission's first completion rule, the chest's
 * from its rewards; both stay empty when no table entry matches.
 */
#include "town/mission_badges.hpp"

#include "player/alliance_records.hpp"
#include "runtime/values.hpp"

namespace wb {

namespace {

constexpr std::size_t most_badges = 3;
// Three badges with their countdowns, clear of the chat button at the foot of the screen.
constexpr Vec2 first_position{50, 320};
constexpr Vec2 spacing{0, 96};

// The order decides when a rule contains several of the words: one with both "friend" and "play"
// gets picture 3.
constexpr std::pair<const char*, int> task_pictures[] = {{"building", 1}, {"donated", 0}, {"item", 0},
                                                         {"friend", 3},   {"play", 2},    {"win", 2},
                                                         {"login", 0},    {"token", 0},   {"allied", 3}};

// Searched from the top, so a mission that rewards a bronze and a gold chest shows the bronze one.
constexpr std::pair<const char*, int> chest_pictures[] = {
    {"BronzeChest", 0}, {"SilverChest", 1},  {"GoldChest", 2},    {"PlatinumChest", 3}, {"AquamarineChest", 3},
    {"RubyChest", 3},   {"EmeraldChest", 3}, {"DiamondChest", 3}, {"JadeChest", 3}};

std::optional<int> task_picture(const mission_entry& mission)
{
    // front() on an empty list would be undefined behaviour.
    if (mission.completion_rules.empty()) return {};
    for (const auto& [word, picture] : task_pictures) {
        if (contains_text(mission.completion_rules.front(), word)) return picture;
    }
    return {};
}

std::optional<int> chest_picture(const mission_entry& mission)
{
    for (const auto& [chest, picture] : chest_pictures) {
        if (mission.user_rewards.contains(chest)) return picture;
    }
    return {};
}

} // namespace

std::vector<MissionBadge> mission_badges(const std::vector<mission_entry>& missions)
{
    std::vector<MissionBadge> badges;
    for (const mission_entry& mission : scp_sort_missions_by_expiration_time(missions, true)) {
        if (badges.size() == most_badges) break;
        // The count before the push is the badge's place: y is 320, then 416, then 512.
        badges.push_back({first_position + spacing * static_cast<double>(badges.size()), mission.time_started,
                          mission.time_limit, task_picture(mission), chest_picture(mission)});
    }
    return badges;
}

} // namespace wb
