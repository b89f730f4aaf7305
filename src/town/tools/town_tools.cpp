/*
 * Gives the rest of the game plain functions for the build tools, so callers need not know the
 * panel, ghost and card types behind them. The creating functions make an object and then fill in
 * its public fields, which the object reads later, in an alarm or when it opens. The others find
 * whatever instances exist at the moment and do nothing if there are none.
 */
#include "town/tools/town_tools.hpp"

#include "core/layers.hpp"
#include "town/images.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/objects/p_building.hpp"
#include "town/tools/builder/_builder.hpp"
#include "town/tools/obj_b_ghost.hpp"
#include "town/tools/p_store_card.hpp"
#include "town/tools/panels/gui_building_info_popup.hpp"
#include "town/tools/panels/gui_color_slide.hpp"
#include "town/tools/panels/gui_info_slide_new.hpp"

namespace wb {
namespace {

/// One that is still sliding out cannot open again, so it makes way.
template <class Panel>
Ref<Panel> only_panel()
{
    // The info bubbles go first, so none is left standing over the town beside the panel.
    close_info_bubbles();
    if (const auto old = first<Panel>(); old && old->closed) old->destroy();
    return create_instance_only_one<Panel>(screen_centre.x, screen_centre.y, layer_gui_elements);
}

} // namespace

Ref<> create_detail_slide(Ref<p_building> object)
{
    const auto slide = only_panel<gui_info_slide_new>();
    // The slide reads its target when it opens, so this has to be set before the caller sends
    // event 0.
    slide->target_object = object;
    return slide;
}

Ref<> create_paint_panel(Ref<p_building> object)
{
    const auto panel = only_panel<gui_color_slide>();
    panel->info_object = object;
    return panel;
}

Ref<> show_info_bubble(const p_building& object)
{
    // y grows downwards, so the roof is the art's height above the object's own y: an object at
    // 900 with art 150 high gives 750.
    const double roof = object.y - town_art_height(object.object_id, object.building_level);
    const auto bubble = create<gui_building_info_popup>(object.x, roof, layer_reward_gui_elements);
    bubble->can_upgrade = object.can_upgrade;
    bubble->building_level = object.building_level;
    // The bubble reads level and id in its alarm a frame after creation, so filling them in here
    // is in time.
    bubble->object_id = object.object_id;
    return bubble;
}

void create_move_ghost(const p_building& object)
{
    const auto ghost = create<obj_b_ghost>(object.position(), layer_gui_elements);
    ghost->my_sprite = get_sprite_for_id(object.object_id);
    ghost->b_col_sprite = get_mask_for_id(object.object_id);
    ghost->my_level = frame_for_level(object.building_level);
    ghost->building_size = object.building_size;
    ghost->paint = object.paint;
}

CellIndex move_ghost_target()
{
    const auto ghost = first<obj_b_ghost>();
    // An empty CellIndex stands for both no ghost and a ghost where the object does not fit.
    return ghost && ghost->can_place ? scp_grid_get_cell_indexes_by_coordinates(ghost->position()) : CellIndex{};
}

void show_residences_first()
{
    if (const auto builder = first<_builder>()) builder->turn_to(0);
}

void recheck_store_cards()
{
    // An alarm of 1 goes off in the next frame, and setting it twice before then still gives one
    // check.
    for (p_store_card* card : all<p_store_card>()) card->alarm[p_store_card::set_up] = 1;
}

void defer_tax_batch()
{
    for (p_town_menu* menu : all<p_town_menu>()) {
        // A menu that is already closing is left alone.
        if (!menu->closed) menu->tax_button_trigger_context = true;
    }
}

} // namespace wb
