#pragma once

#include <cstdint>

namespace wb {

/// When the rating popup is next due, worked out at the end of each login: `feature_state<RatingDue>()` of `_player`.
struct RatingDue {
    double RateInterval = 0; ///< Hours after the rating timer's start.
};

/// The rating timer counts in date values: days since 30 December 1899, the time of day as a fraction.
inline double rating_date(std::int64_t unix_seconds)
{
    constexpr double day_of_1970 = 25569;
    return day_of_1970 + static_cast<double>(unix_seconds) / (24 * 3600);
}

} // namespace wb
