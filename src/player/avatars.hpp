#pragma once

#include "runtime/geometry.hpp"

namespace wb {

struct player_cache_entry;

inline constexpr int avatar_count = 19;

/// Draws a built-in avatar on its coloured disc. An unknown number shows the first.
void draw_avatar(int index, Vec2 centre, double diameter, double alpha = 1);

/// Draws a player's own picture when there is one, else their avatar.
void draw_avatar(const player_cache_entry& player, Vec2 centre, double diameter, double alpha = 1);

} // namespace wb
