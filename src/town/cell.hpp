#pragma once

#include "runtime/geometry.hpp"

#include <vector>

namespace wb {

/// The town world, which the camera looks at.
inline constexpr Rect town_area{0, 0, 2560, 1440};

inline constexpr int grid_size = 40;
inline constexpr Vec2 cell_span{64, 32};

/// A place on the grid. i grows down to the right, j down to the left; [-1, -1] is nowhere.
struct CellIndex {
    int i = -1;
    int j = -1;

    constexpr bool on_grid() const { return i >= 0 && i < grid_size && j >= 0 && j < grid_size; }
    friend constexpr bool operator==(CellIndex, CellIndex) = default;
};

/// Where the cell's centre lies in the town. The whole diamond is centred in the world.
constexpr Vec2 cell_centre(CellIndex cell)
{
    constexpr double top = town_area.centre().y - (grid_size - 1) * cell_span.y / 2;
    return {town_area.centre().x + (cell.i - cell.j) * cell_span.x / 2, top + (cell.i + cell.j) * cell_span.y / 2};
}

/// The cell that an old save names by one number.
constexpr CellIndex scp_grid_tile_to_indexes(int number)
{
    return {number / grid_size, number % grid_size};
}

/// The cell centred exactly on the point, or nowhere.
CellIndex scp_grid_get_cell_indexes_by_coordinates(Vec2 point);

/// The cell with the nearest centre among those whose box holds the point, or nowhere.
CellIndex closest_cell(Vec2 point);

/// The cells that an object of this size covers, on the grid or not. Only sizes 1, 2, 3, 4 and 8 have any.
std::vector<CellIndex> footprint(CellIndex root, int size);

/// From the centre of the root cell to the middle of the footprint.
constexpr Vec2 footprint_offset(int size)
{
    if (size % 2 != 0) return {};
    return {0, size == 2 ? cell_span.y / 2 : -cell_span.y / 2};
}

/// The layer of an object rooted at the cell: the further down the diamond, the further in front.
int scp_calculate_building_depth(CellIndex root);

} // namespace wb
