#pragma once

#include "platform/platform.hpp"
#include "runtime/services.hpp"

#include <filesystem>

namespace wb {

/// Logged once the learner sees something.
inline constexpr std::string_view first_frame_line = "The first frame is on the screen";

/// Opens the window and the desktop's other facilities. Throws std::runtime_error when there is no display.
Platform open_desktop(const std::filesystem::path& home, const LaunchOptions& options);

/// Plays in the platform's window in real time, through every restart, until the game quits.
void run_game_loop(const Platform& platform, const LaunchOptions& options, void (*room_start)());

} // namespace wb
