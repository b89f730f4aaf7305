#pragma once

#include "minigames/framework/result/mg_data_pass.hpp"
#include "runtime/geometry.hpp"

namespace wb {

// What the result screen shows of each game, in the coordinates of the interface view.

/// The game's own block. `entrance` runs from 0 to 1 as it comes in; only game 4 has pages.
void draw_summary(int mg, const MinigameResult& result, double entrance, int page);

/// The lines of words matched and missed, at the top of the area.
void draw_word_counts(Rect area, int matched, int missed);

/// The guide who stands at the left of the standard panel.
void draw_result_guide();

} // namespace wb
