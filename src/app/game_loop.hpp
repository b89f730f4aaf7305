#pragma once

#include "platform/platform.hpp"
#include "runtime/services.hpp"

#include <filesystem>

namespace wb {

class Game;

/// Logged once the learner sees something.
inline constexpr std::string_view first_frame_line = "The first frame is on the screen";

/// Opens the window and the desktop's other facilities. Throws std::runtime_error when there is no display.
Platform open_desktop(const std::filesystem::path& home, const LaunchOptions& options);

/// Runs the game's frames in real time, drawing them on the display, until the game is over. A picture at rest, which
/// changes on the ambient steps at most, wakes the game only for them and for the learner: the frames between run
/// together just before the next step, unseen but for the last after a step that changed the picture.
void play_in_real_time(Game& game, Display& display);

/// Plays in the platform's window in real time, through every restart, until the game quits.
void run_game_loop(const Platform& platform, const LaunchOptions& options, void (*room_start)());

} // namespace wb
