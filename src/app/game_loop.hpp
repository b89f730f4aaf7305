#pragma once

#include "platform/platform.hpp"
#include "runtime/services.hpp"

namespace wb {

/// Plays in the platform's window in real time, through every restart, until the game quits.
void run_game_loop(const Platform& platform, const LaunchOptions& options);

} // namespace wb
