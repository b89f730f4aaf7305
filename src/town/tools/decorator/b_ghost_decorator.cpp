/*
 * Lays a decoration or road on the cells that the menu hands over, paying cash for each. Its own
 * step just shows the grid and keeps the active ghost under the finger; the laying is driven by
 * _decorator, which calls lay_on for the cells a drag passes.
 */
#include "town/tools/decorator/b_ghost_decorator.hpp"

#include "art/town.hpp"
#include "core/audio.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "runtime/input.hpp"
#include "town/tools/decorator/_decorator.hpp"
#include "town/tools/decorator/smart_roads.hpp"
#include "town/tools/p_store_card.hpp"
#include "ui/effects/town_effects.hpp"

namespace wb {

void b_ghost_decorator::on_step()
{
    if (!active || dialog_is_open() || exists<p_modal_gui>()) return;
    perform_event<_grid>(_grid::show_lines);
    if (pointer().down) follow_pointer();
}

void b_ghost_decorator::lay_on(CellIndex cell)
{
    // Tested before the cash, so a finger resting on an occupied cell neither pays again nor
    // brings up the refusal.
    if (!scp_grid_building_can_be_placed(scp_grid_get_cell_data_by_indexes(cell), building_size)) return;
    if (the<_player>().iCash < price) return refuse_purchase();

    _decorator& menu = the<_decorator>();
    move_to(cell_centre(cell));
    settle();
    scp_player_add_cash(-price, false);
    if (is_road_id(item_id) && menu.use_smart_road_placement) scp_smart_road_placement(root_cell);
    arm_selected_card();
    // The first ghost laid brings the finish buttons; later ones find them there.
    if (!menu.dismiss_exists) menu.create_finish_buttons(true);
}

void b_ghost_decorator::refund()
{
    // Gives back this one ghost's price and shows the amount where it stood.
    scp_player_add_cash(price, false);
    scp_text_float(x, y, layer_reward_gui_elements, cash_change_text(price), colour::white, colour::green);
    fxPlay(is_road_id(item_id) ? snd::town_road_removed : snd::town_plant_removed, {.min_gap = 0.5s});
}

} // namespace wb
