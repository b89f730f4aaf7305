#pragma once

#include "core/first_hour.hpp"
#include "runtime/geometry.hpp"

#include <optional>

namespace wb {

/// The hole in the tutorial's dark cover, in the interface view.
struct Spotlight {
    Vec2 centre;
    double radius = 0;
    std::optional<Vec2> hand = centre; ///< What it points at.

    friend bool operator==(const Spotlight&, const Spotlight&) = default;
};

/// Where the control that the step waits for is right now; nothing while it has not appeared.
/// `first_build` is the learner's new building, in the town.
std::optional<Spotlight> find_spotlight(TutorialStep step, Vec2 first_build);

} // namespace wb
