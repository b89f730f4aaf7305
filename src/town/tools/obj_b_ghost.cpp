/*
 * Moves a carried building's image over the grid. Each step snaps it to the tile nearest the
 * finger and tests the footprint there; the answer sets the tint and decides whether a release
 * confirms the move.
 */
#include "town/tools/obj_b_ghost.hpp"

#include "core/globals.hpp"
#include "runtime/input.hpp"
#include "town/grid.hpp"
#include "town/images.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/objects/town_taps.hpp"
#include "town/tools/p_ghost.hpp"

namespace wb {

void obj_b_ghost::on_create()
{
    view = View::town;
    warp_pointer(screen_centre);
}

void obj_b_ghost::on_destroy()
{
    if (const auto grid = first<_grid>()) grid->event_after(0.3s, _grid::hide_lines);
}

void obj_b_ghost::on_step()
{
    // The first three steps do nothing but count down.
    if (wait > 0) {
        --wait;
        return;
    }
    const Pointer& finger = pointer();
    // A finger on the confirm or cancel button is not carrying the building there.
    if ((!finger.down && !finger.released) || is_pointer_over_widget()) return;
    const grid_cell* cell = scp_grid_get_closest_tile(finger.in(View::town));
    if (cell) move_to({cell->x, cell->y});
    // Without a near tile the image stays where it was, and the empty cell still goes to the test.
    can_place = scp_grid_building_can_be_placed(cell, building_size);
    tint = can_place ? colour::white : colour::red;
    if (finger.released && can_place) run_context_action(context_action::confirm);
}

void obj_b_ghost::on_draw_town()
{
    if (!is_carrying_building()) return;
    draw_footprint(position(), building_size, true, tint);
    draw_town_image(my_sprite, position(), {.frame = my_level, .alpha = ghost_alpha}, b_col_sprite, paint);
}

} // namespace wb
