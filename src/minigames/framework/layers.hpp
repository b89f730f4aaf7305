#pragma once

#include "core/layers.hpp"

namespace wb {

// In front of the town's buttons and notifications, which the backdrop has to cover.
inline constexpr int layer_minigame_background = layer_gui_elements - 2;
inline constexpr int layer_minigames = layer_gui_elements - 3;

} // namespace wb
