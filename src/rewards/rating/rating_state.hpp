#pragma once

namespace wb {

/// When the rating popup is next due, worked out at the end of each login: `feature_state<RatingDue>()` of `_player`.
struct RatingDue {
    double RateInterval = 0; ///< Hours after the rating timer's start.
};

} // namespace wb
