#pragma once

#include "runtime/ref.hpp"

#include <string>

// What the rest of the game asks of the placement game.
namespace wb {

/// Opens the game unless it is open. After a skipped prologue its reward cards lead on to the starting funds.
Ref<> open_placement_game(bool after_skipped_prologue = false);

/// For the prologue, which shows the result with words of its own: whether the result has been up long enough to go on.
bool is_placement_result_seen();
void hide_placement_praise();

/// Reads the tasks ahead of time: a stage every half second when `spread`, else all at once. A file that cannot be
/// read is tried again a few times.
void scp_preload_mg0_data(bool spread);

/// What a learner on that CEFR level is called, such as "Explorer"; the level's own name when the settings have none.
std::string skill_level_name(int level);

/// The crown of a CEFR level on its coloured disc.
void draw_level_badge(int level, double x, double y, double diameter, double alpha = 1);

} // namespace wb
