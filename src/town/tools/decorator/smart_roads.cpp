/*
 * Picks the road piece that fits the roads around a cell, and traces the cells of a road between
 * two points. Placed ghosts and built roads count alike as neighbours, but a ghost just takes the
 * new id, while a built road is changed through the decorator.
 */
#include "town/tools/decorator/smart_roads.hpp"

#include "town/objects/p_building.hpp"
#include "town/tools/decorator/_decorator.hpp"
#include "town/tools/p_ghost.hpp"

#include <array>
#include <cstdlib>

namespace wb {
namespace {

// By the sum of top 1, bottom 2, left 4 and right 8.
constexpr std::array road_pieces{52, 64, 52, 40, 51, 49, 47, 45, 63, 48, 50, 44, 41, 43, 46, 42};

std::array<CellIndex, 4> neighbours(CellIndex cell)
{
    return {{{cell.i - 1, cell.j}, {cell.i + 1, cell.j}, {cell.i, cell.j + 1}, {cell.i, cell.j - 1}}};
}

Ref<> occupant(CellIndex index)
{
    const grid_cell* cell = scp_grid_get_cell_data_by_indexes(index);
    return cell && cell->blocked ? cell->building_id : Ref<>();
}

void reshape(CellIndex cell)
{
    if (!scp_decorator_check_if_road(cell)) return;
    // The names rely on the order in which neighbours lists the cells: i - 1, i + 1, j + 1, j - 1.
    const auto [top, bottom, left, right] = neighbours(cell);
    const auto is_road = scp_decorator_check_if_road;
    const int piece = road_piece_for({is_road(top), is_road(bottom), is_road(left), is_road(right)});
    if (const auto ghost = occupant(cell).as<p_ghost>())
        ghost->item_id = piece;
    else
        the<_decorator>().reshape_road(*occupant(cell).as<p_building>(), piece);
}

} // namespace

int road_piece_for(RoadSides sides)
{
    // Roads on the left and right give 4 + 8 = 12, and entry 12 is piece 41.
    return road_pieces[(sides.top ? 1 : 0) + (sides.bottom ? 2 : 0) + (sides.left ? 4 : 0) + (sides.right ? 8 : 0)];
}

// From (0, 0) to (2, 1) the result is (1, 0), (1, 1), (2, 1). Equal ends give an empty list.
std::vector<CellIndex> road_between(CellIndex from, CellIndex to)
{
    const int along_i = std::abs(to.i - from.i);
    const int along_j = std::abs(to.j - from.j);
    std::vector<CellIndex> cells;
    for (CellIndex cell = from; cell != to; cells.push_back(cell)) {
        // Step on the axis that is further behind.
        if ((2 * std::abs(cell.i - from.i) + 1) * along_j < (2 * std::abs(cell.j - from.j) + 1) * along_i)
            cell.i += to.i > from.i ? 1 : -1;
        else
            cell.j += to.j > from.j ? 1 : -1;
    }
    return cells;
}

bool scp_decorator_check_if_road(CellIndex cell)
{
    if (const auto ghost = occupant(cell).as<p_ghost>()) return is_road_id(ghost->item_id);
    const auto object = occupant(cell).as<p_building>();
    return object && is_road_id(object->object_id);
}

void scp_smart_road_placement(CellIndex cell)
{
    // A cell without a road is skipped, so the call also serves a cell that has just been emptied:
    // its neighbours drop their joins to it.
    reshape(cell);
    for (const CellIndex neighbour : neighbours(cell)) reshape(neighbour);
}

} // namespace wb
