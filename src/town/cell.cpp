/*
 * Converts between points in the town and cells of the diamond grid, and works out which cells an
 * object covers and how deep it is drawn. Both point look-ups start from diamond_under() and then
 * apply their own test.
 */
#include "town/cell.hpp"

#include "core/layers.hpp"
#include "runtime/values.hpp"

#include <limits>

namespace wb {

namespace {

/// The cell whose diamond holds the point, on the grid or not.
CellIndex diamond_under(Vec2 point)
{
    // Inverts cell_centre(). An offset of (32, 16) gives across 0.5 and down 0.5, hence i = 1 and
    // j = 0.
    const Vec2 offset = point - cell_centre({0, 0});
    const double across = offset.x / cell_span.x;
    const double down = offset.y / cell_span.y;
    const auto nearest = [](double index) {
        // Limits the index before it becomes an int, while leaving room for cells just off the
        // grid.
        return to_int(std::round(std::fmax(-9, std::fmin(index, 2 * grid_size))));
    };
    return {nearest(down + across), nearest(down - across)};
}

} // namespace

CellIndex scp_grid_get_cell_indexes_by_coordinates(Vec2 point)
{
    const CellIndex cell = diamond_under(point);
    return cell.on_grid() && cell_centre(cell) == point ? cell : CellIndex{};
}

CellIndex closest_cell(Vec2 point)
{
    const CellIndex around = diamond_under(point);
    CellIndex closest;
    double shortest = std::numeric_limits<double>::infinity();
    // Boxes of neighbouring diamonds overlap, so the eight cells around are tried too.
    for (const CellIndex cell : footprint(around, 3)) {
        const Vec2 centre = cell_centre(cell);
        const bool in_box =
            std::abs(point.x - centre.x) <= cell_span.x / 2 && std::abs(point.y - centre.y) <= cell_span.y / 2;
        if (cell.on_grid() && in_box && distance(point, centre) < shortest) {
            closest = cell;
            shortest = distance(point, centre);
        }
    }
    return closest;
}

std::vector<CellIndex> footprint(CellIndex root, int size)
{
    std::vector<CellIndex> cells;
    if (size != 8 && (size < 1 || size > 4)) return cells;
    // Size 2 covers root to root + 1, size 3 root - 1 to root + 1, and size 4 root - 2 to root +
    // 1.
    const int reach_back = size == 2 ? 0 : size / 2;
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) cells.push_back({root.i - reach_back + i, root.j - reach_back + j});
    }
    return cells;
}

int scp_calculate_building_depth(CellIndex root)
{
    return layer_default_building_depth - (root.i + root.j);
}

} // namespace wb
