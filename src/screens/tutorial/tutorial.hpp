#pragma once

#include "screens/tutorial/fwd.hpp"

#include <optional>
#include <string_view>

// How the rest of the game starts the gameplay tutorial and follows it.
namespace wb {

/// What the gameplay tutorial waits for.
namespace tutorial_step {
inline constexpr int build = 0;
inline constexpr int pick_card = 1;
inline constexpr int place_building = 2;
inline constexpr int confirm_building = 3;
inline constexpr int finish_now = 4;
inline constexpr int level_up = 5;
inline constexpr int cards = 6;
inline constexpr int last_hint = 7;
inline constexpr int learn = 8;
} // namespace tutorial_step

void start_gameplay_tutorial();
/// The camera as the prologue leaves it: the whole of a new town, clear of the build menu.
void show_town_as_at_first();
/// For the settings: the tutorial once more, with a button to leave it.
void replay_gameplay_tutorial();

/// The story and the gameplay tutorial belong to the learner in the town, and end when she leaves it.
void end_first_start_for_leaving_learner();

/// Opens the story again where a learner who quit left it: the naming, or the slides after it.
void resume_first_start();

/// The gameplay tutorial's step, while it exists.
std::optional<int> tutorial_state();
/// Whether it is at that step and not on its way to the next.
bool tutorial_awaits(int step);
/// Goes on from the placing step, and remembers the spot under the pointer.
void note_first_build();

/// Reports the screen view "Show" + name, with "ProlSkip" between them for a learner who skipped the prologue.
void report_first_hour_view(std::string_view name);

} // namespace wb
