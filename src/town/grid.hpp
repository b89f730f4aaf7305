#pragma once

#include "runtime/object.hpp"
#include "town/cell.hpp"

#include <array>

namespace wb {

struct grid_cell {
    CellIndex index;
    double x = 0;
    double y = 0;
    bool blocked = false;
    Ref<> building_id; ///< Only an object's root cell names it.
};

/// Something other than a town object that stands on cells, as a placement ghost does. Inheriting this keeps its
/// cells blocked when the grid is worked out anew, and counts it when prices are raised.
class GridOccupant {
public:
    /// The size of the footprint it holds at its position; 0 while it holds none.
    virtual int occupied_size() const = 0;

protected:
    ~GridOccupant() = default;
};

/// Knows which cells of the town are taken and by whom, and fills the town from its layout strings.
class _grid : public Kind<_grid> {
public:
    enum Event { load_town = 0, show_lines = 1, hide_lines = 2, reblock = 10 };
    enum Alarm { reblock_due = 0 };

    std::array<std::array<grid_cell, grid_size>, grid_size> grid;
    bool draw_grid = false;
    bool town_grid_loaded = false;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_room_end() override;

    void load();
    void block_all_anew();
};

// A cell is null when it lies off the grid, and whenever there is no grid.
grid_cell* scp_grid_get_cell_data_by_indexes(CellIndex index);
grid_cell* scp_grid_get_cell_data_by_coordinates(Vec2 centre);
grid_cell* scp_grid_get_closest_tile(Vec2 point);
CellIndex scp_grid_get_cell_indexes(const grid_cell* cell);

/// Cells off the grid count as blocked.
bool scp_grid_cell_is_blocked(CellIndex index);

/// Whether the whole footprint is free. Nothing larger than size 4 can be placed.
bool scp_grid_building_can_be_placed(const grid_cell* cell, int size);
bool scp_grid_current_building_is_blocking_this_cell(const grid_cell* cell, Ref<> instance);

/// Blocks the footprint rooted at the cell centred on `position`. Above size 1, a blocked root changes nothing.
void scp_grid_building_block_cells(Vec2 position, int size, Ref<> instance);

/// Frees the footprint. Above size 1, a free root changes nothing.
void scp_grid_building_free_cells(CellIndex root, int size);

void scp_grid_block_cell(CellIndex index, Ref<> instance = {});
void scp_grid_free_cell(CellIndex index);
void scp_grid_free_grid();

/// Works out the blocked cells anew, no sooner than in that many frames.
void scp_grid_schedule_update(int frames);

} // namespace wb
