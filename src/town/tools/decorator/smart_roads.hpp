#pragma once

#include "town/cell.hpp"

namespace wb {

/// The piece whose price every smart road costs.
inline constexpr int smart_road_id = 51;

/// On which sides of a cell there are roads: top is i - 1, bottom i + 1, left j + 1 and right j - 1.
struct RoadSides {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
};

/// The piece that joins them.
int road_piece_for(RoadSides sides);

/// The cells after `from` up to `to`, as straight as can be with each sharing a side with the one before.
std::vector<CellIndex> road_between(CellIndex from, CellIndex to);

/// Whether a built road or a placed road ghost holds the cell.
bool scp_decorator_check_if_road(CellIndex cell);

/// Shapes the road on the cell to its neighbours, and those to theirs.
void scp_smart_road_placement(CellIndex cell);

} // namespace wb
