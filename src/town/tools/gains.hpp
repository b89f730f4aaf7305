#pragma once

#include "runtime/sprite.hpp"

#include <vector>

namespace wb {

/// Something that a building adds to the town.
struct Gain {
    Sprite icon;
    double value = 0;
};

/// Draws each as its icon and "+12", side by side and centred on the point.
void draw_gains(const std::vector<Gain>& gains, Vec2 centre, double pitch);

void draw_level_badge(int level, Vec2 centre, double size);

} // namespace wb
