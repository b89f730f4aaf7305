/*
 * Takes a purchase from the card to the finished object. scp_create_new_ghost copies the card's
 * offer into an active ghost, settle turns that into a placed one which blocks its cells, and
 * build creates the real object from the stored id, cell and level. Destroying a ghost is what
 * undoes a purchase, so the flags for active and built must be right by then.
 */
#include "town/tools/p_ghost.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "runtime/input.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/images.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/objects/p_building.hpp"
#include "town/tools/p_store_card.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/effects/town_effects.hpp"

namespace wb {
namespace {

constexpr Vec2 off_the_map{-500, -500};
constexpr int largest_outline = 4;

} // namespace

void p_ghost::on_create()
{
    view = View::town;
}

void p_ghost::on_destroy()
{
    // Cells are blocked only in settle, which also clears this flag, so an active ghost has none
    // to free.
    if (active) return;
    if (!built) refund();
    scp_grid_building_free_cells(root_cell, building_size);
}

bool p_ghost::follow_pointer()
{
    const grid_cell* cell = scp_grid_get_closest_tile(pointer().in(View::town));
    if (cell) move_to({cell->x, cell->y});
    return scp_grid_building_can_be_placed(cell, building_size);
}

void p_ghost::settle()
{
    active = false;
    // The cell is taken from the present position, so the ghost must have snapped to the grid
    // first. Building and freeing both use it later.
    root_cell = scp_grid_get_cell_indexes_by_coordinates(position());
    depth = scp_calculate_building_depth(root_cell);
    // The ghost goes in as the occupant, which is how the road code finds it when it looks up a
    // cell.
    scp_grid_building_block_cells(position(), building_size, self());
    scp_text_float(x, y, layer_reward_gui_elements, cash_change_text(-price), colour::white, colour::red);
}

Ref<p_building> p_ghost::build()
{
    const Ref<p_building> object = create_town_object(item_id, root_cell, my_level);
    // The built flag is still unset here, so a ghost whose object could not be created is refunded
    // when it is destroyed.
    if (!object) return {};
    built = true;
    object->building_level_draw = -1;
    object->build_time_override = build_time;
    // Only a level 0 starts its job by itself, and a save in the next second must hold this one's too.
    object->has_timer = my_level > 0;
    object->build_time = object->has_timer ? build_time : 0;
    object->event_after(1s, p_building::start_build);
    create<vfx_dustpoof>(position(), layer_reward_gui_elements)
        ->set_scale(scp_get_scale_for_building_size(building_size));
    scp_tracking_building_placed({get_name_for_id(item_id, true), my_category, my_level});
    return object;
}

void p_ghost::on_draw_town()
{
    if (!is_carrying_building()) return;
    draw_footprint(position(), building_size, active);
    draw_town_image(get_sprite_for_id(item_id), position(), {.frame = frame_for_level(my_level), .alpha = ghost_alpha});
}

void scp_create_new_ghost(const Type& kind, const Offer& offer)
{
    p_ghost& ghost = *create(kind, off_the_map.x, off_the_map.y, layer_reward_gui_elements).as<p_ghost>();
    // Overwrites only the offer's fields; the price and time below are then fixed from its base
    // values, and a later refresh of the cards does not alter them.
    static_cast<Offer&>(ghost) = offer;
    ghost.price = scp_builder_calculate_new_price(offer.base_cash);
    ghost.build_time = scp_builder_calculate_new_price(offer.base_build_time);
    perform_event<p_store_card>(p_store_card::refresh_price);
}

std::vector<p_ghost*> placed_ghosts()
{
    std::vector<p_ghost*> ghosts = all<p_ghost>();
    // The list holds plain pointers, which must not be used after their ghosts are destroyed.
    std::erase_if(ghosts, [](const p_ghost* ghost) { return ghost->active; });
    return ghosts;
}

Ref<p_ghost> active_ghost()
{
    for (p_ghost* ghost : all<p_ghost>()) {
        if (ghost->active) return ghost;
    }
    return {};
}

void destroy_active_ghost()
{
    destroy_instance(active_ghost());
}

void refuse_purchase(const Callback& acknowledged)
{
    scpGetUserConfirm({.title = "sorry",
                       .body = "cant_afford",
                       .on_yes = [acknowledged] { acknowledged.run(); },
                       .isAcknowledge = true});
    fxPlay(snd::refuse);
}

void draw_footprint(Vec2 position, int size, bool with_arrows, Colour tint)
{
    // A size outside 1 to 4 falls back to the outline of 1, so 5 draws tile_ghost_1.
    const std::string number = std::to_string(size >= 1 && size <= largest_outline ? size : 1);
    draw_town_image(town_image("tile_ghost_" + number), position, {.tint = tint});
    if (with_arrows) draw_town_image(town_image("tile_arr_" + number), position, {.tint = tint});
}

} // namespace wb
