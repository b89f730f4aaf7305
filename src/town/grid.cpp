/*
 * Keeps the square table of town cells and answers whether an object may stand on them. The free
 * functions look the grid up themselves, and they reach a cell through the lookup by index, so a
 * missing grid or an index off it ends in null instead of a bad access. Marks are set and cleared
 * a footprint at a time; on request the whole table is wiped and rebuilt from the objects in the
 * town.
 */
#include "town/grid.hpp"

#include "town/objects/p_building.hpp"

#include <algorithm>

namespace wb {

namespace {
constexpr int largest_placeable_size = 4;
}

void _grid::on_create()
{
    for (int i = 0; i < grid_size; ++i) {
        for (int j = 0; j < grid_size; ++j) {
            const Vec2 centre = cell_centre({i, j});
            grid[i][j] = {.index = {i, j}, .x = centre.x, .y = centre.y};
        }
    }
}

void _grid::on_user_event(int event)
{
    switch (event) {
    case load_town: return load();
    case show_lines: draw_grid = true; return;
    case hide_lines: draw_grid = false; return;
    case reblock: return block_all_anew();
    }
}

void _grid::on_alarm(int number)
{
    if (number == reblock_due) user_event(reblock);
}

void _grid::on_room_end()
{
    destroy();
}

void _grid::block_all_anew()
{
    // The wipe has to come first: cells of objects that are gone would stay blocked, and a larger
    // object would be skipped because its own old mark blocks its root.
    scp_grid_free_grid();
    for (p_building* building : all<p_building>()) {
        scp_grid_building_block_cells(building->position(), building->building_size, building->self());
    }
    // `GridOccupant` is no `Object`, so the cast looks sideways through each instance's full type.
    for (Object* instance : all<Object>()) {
        if (const auto* occupant = dynamic_cast<const GridOccupant*>(instance)) {
            scp_grid_building_block_cells(instance->position(), occupant->occupied_size(), instance);
        }
    }
}

grid_cell* scp_grid_get_cell_data_by_indexes(CellIndex index)
{
    _grid* controller = first<_grid>().get();
    return controller && index.on_grid() ? &controller->grid[index.i][index.j] : nullptr;
}

grid_cell* scp_grid_get_cell_data_by_coordinates(Vec2 centre)
{
    return scp_grid_get_cell_data_by_indexes(scp_grid_get_cell_indexes_by_coordinates(centre));
}

grid_cell* scp_grid_get_closest_tile(Vec2 point)
{
    return scp_grid_get_cell_data_by_indexes(closest_cell(point));
}

CellIndex scp_grid_get_cell_indexes(const grid_cell* cell)
{
    return cell ? cell->index : CellIndex{};
}

bool scp_grid_cell_is_blocked(CellIndex index)
{
    const grid_cell* cell = scp_grid_get_cell_data_by_indexes(index);
    return !cell || cell->blocked;
}

bool scp_grid_building_can_be_placed(const grid_cell* cell, int size)
{
    if (!cell || size < 1 || size > largest_placeable_size) return false;
    return std::ranges::none_of(footprint(cell->index, size), scp_grid_cell_is_blocked);
}

bool scp_grid_current_building_is_blocking_this_cell(const grid_cell* cell, Ref<> instance)
{
    return cell && cell->building_id == instance;
}

void scp_grid_building_block_cells(Vec2 position, int size, Ref<> instance)
{
    const grid_cell* root = scp_grid_get_cell_data_by_coordinates(position);
    // Size 1 is exempt, so a one-cell object takes over a blocked cell and replaces the owner
    // named there.
    if (!root || (size != 1 && root->blocked)) return;
    for (const CellIndex index : footprint(root->index, size)) {
        scp_grid_block_cell(index, index == root->index ? instance : Ref<>());
    }
}

void scp_grid_building_free_cells(CellIndex root, int size)
{
    const grid_cell* cell = scp_grid_get_cell_data_by_indexes(root);
    // A second call for the same large object stops here while its root is free, and so leaves
    // alone any neighbouring cells that others have taken since.
    if (!cell || (size != 1 && !cell->blocked)) return;
    for (const CellIndex index : footprint(root, size)) scp_grid_free_cell(index);
}

void scp_grid_block_cell(CellIndex index, Ref<> instance)
{
    if (grid_cell* cell = scp_grid_get_cell_data_by_indexes(index)) {
        cell->blocked = true;
        cell->building_id = instance;
    }
}

void scp_grid_free_cell(CellIndex index)
{
    if (grid_cell* cell = scp_grid_get_cell_data_by_indexes(index)) {
        cell->blocked = false;
        cell->building_id = {};
    }
}

void scp_grid_free_grid()
{
    for (int number = 0; number < grid_size * grid_size; ++number) scp_grid_free_cell(scp_grid_tile_to_indexes(number));
}

void scp_grid_schedule_update(int frames)
{
    if (_grid* controller = first<_grid>().get()) {
        // The later time wins: with 5 frames left, a request for 2 leaves 5, and one for 10 moves
        // it to 10.
        controller->alarm[_grid::reblock_due] = std::max(int{controller->alarm[_grid::reblock_due]}, frames);
    }
}

} // namespace wb
