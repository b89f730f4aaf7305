/*
 * Moves a building ghost under the finger and charges for it when the finger lifts over free
 * ground. An active ghost follows the pointer in its step; an inactive one instead waits for a tap
 * on its footprint while the menu is erasing, and then destroys itself.
 */
#include "town/tools/builder/b_ghost_building.hpp"

#include "core/first_hour.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "runtime/input.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/objects/p_building.hpp"
#include "town/tools/builder/_builder.hpp"
#include "town/tools/p_store_card.hpp"

#include <algorithm>

namespace wb {

void b_ghost_building::on_step()
{
    if (dialog_is_open()) return;
    _builder& menu = the<_builder>();
    const Pointer& finger = pointer();
    if (active) {
        perform_event<_grid>(_grid::show_lines);
        const bool is_free = (finger.down || finger.released) && follow_pointer();
        // The frame of the lift still moves the ghost, so it is placed where the finger left the
        // screen. A lift while the menu has the pointer places nothing.
        if (is_free && finger.released && !menu.has_pointer()) try_to_place();
    } else if (menu.erase_mode && finger.released && is_tapped() && !menu.has_pointer()) {
        Analytics_SendEvent("BuildUseTrashBin");
        // Sent three frames late, so that the menu handles it after this ghost has been destroyed.
        menu.event_after(Frames{3}, _builder::ghost_erased);
        destroy();
    }
}

bool b_ghost_building::is_tapped() const
{
    return std::ranges::count(footprint(root_cell, building_size), closest_cell(pointer().in(View::town))) > 0;
}

void b_ghost_building::try_to_place()
{
    const bool guided = in_tutorial_mode();
    const _player& player = the<_player>();
    // Both currencies must suffice: at price 500 and cost_star 2, exactly 500 cash and 2 stars
    // pass. The tutorial skips this test but demands its own step.
    if (!guided && (player.iCash < price || player.iSpecial1 < cost_star)) return refuse_purchase();
    if (guided && !tutorial_awaits(tutorial_step::place_building)) return;

    settle();
    scp_player_add_cash(-price);
    if (cost_star > 0) scp_player_add_special(-cost_star, 0);
    arm_selected_card();
    the<_builder>().note_placement();
    if (guided) note_first_build();
}

void b_ghost_building::refund()
{
    scp_player_add_cash(price);
    if (cost_star > 0) scp_player_add_special(cost_star, 0);
}

Ref<p_building> b_ghost_building::build()
{
    const Ref<p_building> object = Super::build();
    if (object) scp_paint_building(*object);
    return object;
}

} // namespace wb
