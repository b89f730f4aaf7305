#pragma once

#include "runtime/geometry.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace wb {

struct mission_entry;

/// What a mission's countdown button in the town shows.
struct MissionBadge {
    Vec2 position;
    std::int64_t time_started = 0;
    std::int64_t time_limit = 0;
    std::optional<int> mission_id;  ///< The picture of its task: 0 other, 1 building, 2 playing, 3 friends.
    std::optional<int> _icon_index; ///< The picture of its chest: 0 bronze, 1 silver, 2 gold, 3 better.
};

/// For the three running missions that end first.
std::vector<MissionBadge> mission_badges(const std::vector<mission_entry>& missions);

} // namespace wb
