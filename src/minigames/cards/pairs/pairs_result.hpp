#pragma once

#include "minigames/framework/result/minigame_result.hpp"

#include <vector>

namespace wb {

/// What memory pairs shows: its counts, and the robot that is built a part for each round passed. The frames of
/// spr::mg_robot fit together at one point; `robo_y` and `eye_glow_y` shift them from there.
struct PairsResult {
    int pair_match = 0, pair_miss = 0, round_passed = 0;
    std::vector<double> robo_y, robo_alp;
    double eye_glow_y = 0;
};

} // namespace wb
