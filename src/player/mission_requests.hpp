#pragma once

#include "player/fwd.hpp"

// Keeps the player's mission lists filled. The reply handlers store the lists before the player hears them.

namespace wb {

void request_mission_lists(_player& player);

/// Counts towards missions when a day or more has passed since the previous login.
void report_consecutive_login(const _player& player);

/// Hands the first list of rewards that arrives to the gift box; the inbox keeps count from then on.
void count_gifts_once(_player& player);

} // namespace wb
