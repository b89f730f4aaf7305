#pragma once

#include "minigames/framework/result/minigame_result.hpp"

#include <string>

namespace wb {

/// What speak-to-drive shows beyond the words matched and missed. A label that is left empty is the usual one.
struct DriveResult {
    double iTime = 0; ///< The seconds of the race.
    std::string s_matched, s_failed, s_time;
};

} // namespace wb
