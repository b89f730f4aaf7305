#pragma once

#include <iterator>
#include <utility>

namespace wb {

/// A whole number from `low` to `high`, both included; `low` when the range is empty.
int random_int(int low, int high);

/// A number from `low` up to, but not including, `high`.
double random_real(double low, double high);

inline bool chance(double probability)
{
    return random_real(0, 1) < probability;
}

/// A copy of one element of a range that is not empty.
template <class Range>
auto random_item(const Range& range)
{
    return *std::next(std::begin(range), random_int(0, static_cast<int>(std::size(range)) - 1));
}

template <class Range>
void shuffle(Range& range)
{
    for (int i = static_cast<int>(std::size(range)) - 1; i > 0; --i) {
        using std::swap;
        swap(range[i], range[random_int(0, i)]);
    }
}

} // namespace wb
