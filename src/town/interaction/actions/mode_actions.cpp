/*
 * Runs the modes in which a building waits for a second tap: an opener sets box.mode and changes
 * the row, then confirm_mode or cancel_mode settles it. Both finish in leave_mode, which calls
 * put_down_building, so a move has the same way out whatever the answer. What must last between
 * the two taps lives in the box: mode, origin_cell, carried_id and selection. The selection can be
 * empty by then, so code that dereferences it tests it first.
 */
#include "town/interaction/actions/action_handlers.hpp"

#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "core/timers.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "runtime/input.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/grid.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/objects/p_building.hpp"
#include "town/tools/town_tools.hpp"
#include "town/town.hpp"
#include "town/town_layer.hpp"
#include "ui/effects/town_effects.hpp"

// The modes in which the box asks before it changes a town object: entering, confirming and cancelling them.
namespace wb {
namespace {

constexpr Seconds mode_row_delay = 0.5s;
constexpr Seconds busy_after_mode = Frames{10};
constexpr int redraw_frames = 9;

/// The mode's own flag is set already.
ActionEnd enter_mode(gui_context_box& box)
{
    // Busy goes up before the row is removed, so taps are ignored during the half second without a
    // row; leave_mode takes it down again.
    box.is_busy = true;
    box.user_event(gui_context_box::remove_row);
    box.action_id = context_action::none;
    box.event_after(mode_row_delay, gui_context_box::object_row);
    // The box must stay as it is: `row` would bring back the default row, while the one wanted
    // here is the object_row scheduled above.
    return ActionEnd::none;
}

ActionEnd leave_mode(gui_context_box& box)
{
    put_down_building(box);
    close_info_bubbles();
    perform_event<_room_view_controller>(_room_view_controller::unlock);
    // The box stays busy for ten more frames, so taps that closely follow the end of a mode are
    // still ignored.
    box.after(busy_after_mode, [] { scp_context_box_busy(false); });
    return ActionEnd::row;
}

ActionEnd enter_mode(gui_context_box& box, ContextMode mode)
{
    box.mode = mode;
    return enter_mode(box);
}

ActionEnd enter_reward_mode(gui_context_box& box, bool shortens_job)
{
    box.build_hint = shortens_job;
    box.mode = shortens_job ? ContextMode::shortening_job : ContextMode::upgrading_at_once;
    // No timer is needed here, as with enter_mode: this result makes the box itself show the row,
    // and is_busy is left alone.
    return ActionEnd::mode;
}

ActionEnd lift_building(gui_context_box& box)
{
    const p_building* object = box.selection.get();
    if (!object) return ActionEnd::row;
    box.mode = ContextMode::moving;
    // put_down_building takes the building to origin_cell, so it has to be recorded before the
    // ghost can go anywhere.
    box.origin_cell = object->root_cell;
    box.carried_id = object->object_id;
    close_info_bubbles();
    destroy_all<obj_b_ghost>();
    create_move_ghost(*object);
    perform_event<_room_view_controller>(_room_view_controller::soft_lock);
    // With its own cells free, the building can be shifted by a single cell, onto ground that it
    // covered itself.
    scp_grid_building_free_cells(object->root_cell, object->building_size);
    warp_pointer(box.position());
    return enter_mode(box);
}

// Moves nothing itself: it changes origin_cell, and put_down_building, reached through leave_mode,
// then takes the building there. Lifted from cell 40 with the ghost over 57, origin_cell becomes
// 57. Over 40 again, or off the grid, it stays 40, and the building goes back without dust.
void finish_move(gui_context_box& box)
{
    Analytics_SendEvent("MetaMoveBuilding");
    const CellIndex target = move_ghost_target();
    p_building* object = box.selection.get();
    if (!object || !target.on_grid() || target == box.origin_cell) return;
    box.origin_cell = target;
    create<vfx_dustpoof>(cell_centre(target), layer_reward_gui_elements)
        ->set_scale(scp_get_scale_for_building_size(object->building_size));
}

// build_time_red is a factor: a build_time of 600 with 0.5 gives the timer 300 seconds. Setting it
// to 0 spends the reward, and the save records that. When no build time is left, the reward is
// kept and the player only gets a notice.
void shorten_job(gui_context_box& box, p_building& object)
{
    if (object.build_time <= 0) return set_notification_available("buildtimereward");
    _player& player = the<_player>();
    scp_change_timer_duration(object.building_timer, Seconds(object.build_time * player.build_time_red));
    object.user_event(p_building::job_tick);
    player.build_time_red = 0;
    box.mode = ContextMode::none;
    scp_player_save();
}

void upgrade_instantly(gui_context_box& box, p_building& object)
{
    _player& player = the<_player>();
    // The tier has to be on the building before finish_job is raised, and is zeroed on the player
    // only after it was copied.
    object.effect_upgrade = player.upgrade_tier;
    object.user_event(p_building::finish_job);
    player.upgrade_tier = 0;
    box.mode = ContextMode::none;
    scp_player_save();
}

ActionEnd confirm_mode(gui_context_box& box)
{
    const Ref<p_building> object = box.selection;
    switch (box.mode) {
    case ContextMode::moving: finish_move(box); break;
    case ContextMode::finishing:
        if (!object) break;
        Analytics_SendEvent(tutorial_runs() ? "TutorialSpeedBuildingOK" : "MetaSpeedBuildingOK");
        object->user_event(p_building::speed_up);
        break;
    case ContextMode::upgrading:
        perform_event(object, p_building::upgrade);
        scp_player_save();
        break;
    case ContextMode::shortening_job:
        if (object) shorten_job(box, *object);
        break;
    case ContextMode::upgrading_at_once:
        if (object) upgrade_instantly(box, *object);
        break;
    default: break;
    }
    // The town is saved after this and not before, because a moved building reaches its new cell
    // only inside leave_mode.
    const ActionEnd end = leave_mode(box);
    perform_event<_town>(_town::save);
    return end;
}

ActionEnd cancel_mode(gui_context_box& box)
{
    const p_building* object = box.selection.get();
    if (box.is_moving()) Analytics_SendEvent("MetaMoveBuildingExit");
    if (box.mode == ContextMode::finishing) Analytics_SendEvent("MetaSpeedBuildingExit");
    if (box.mode == ContextMode::upgrading && object && object->is_landplot)
        Analytics_SendEvent("MetaExpansionBuyExit");
    // origin_cell still holds the cell of the lift, so leaving the mode undoes a move without
    // further work.
    return leave_mode(box);
}

ActionEnd demolish(gui_context_box& box)
{
    if (box.is_demolishing()) destroy_instance(box.selection);
    Analytics_SendEvent("DestroyBuilding");
    perform_event<_town>(_town::save);
    return ActionEnd::row;
}

} // namespace

void put_down_building(gui_context_box& box)
{
    destroy_all<obj_b_ghost>();
    // Ghost and carried_id go before the mode is tested, since a building can also be carried from
    // the builder, outside a move.
    box.carried_id = 0;
    p_building* object = box.selection.get();
    if (!box.is_moving()) return;
    box.mode = ContextMode::none;
    if (!object || !box.origin_cell.on_grid()) return;
    object->image_alpha = 1;
    object->move_to_cell(box.origin_cell);
    scp_surface_controller_schedule_redraw_surface_0(redraw_frames);
    // leave_mode unlocks too, but scp_delayed_context_reset calls this function alone.
    perform_event<_room_view_controller>(_room_view_controller::unlock);
}

namespace {

ActionEnd upgrade(gui_context_box& box)
{
    Analytics_SendEvent("MetaBuildingDetailUpgrade");
    return enter_mode(box, ContextMode::upgrading);
}

ActionEnd finish_now(gui_context_box& box)
{
    Analytics_SendEvent(tutorial_runs() ? "TutorialSpeedBuildingOpen" : "MetaSpeedBuildingOpen");
    return enter_mode(box, ContextMode::finishing);
}

namespace action = context_action;

const ActionFamily modes{
    opens(action::upgrade_mode, upgrade),
    opens(action::finish_now_mode, finish_now),
    opens(action::demolish_mode, [](gui_context_box& box) { return enter_mode(box, ContextMode::demolishing); }),
    opens(action::demolish_mode_2, [](gui_context_box& box) { return enter_mode(box, ContextMode::demolishing_2); }),
    opens(action::move, lift_building, &type_of<obj_b_ghost>()),
    opens(action::instant_upgrade_mode, [](gui_context_box& box) { return enter_reward_mode(box, false); }),
    opens(action::build_time_reward_mode, [](gui_context_box& box) { return enter_reward_mode(box, true); }),
    opens(action::confirm, confirm_mode),
    opens(action::cancel_mode, cancel_mode),
    opens(action::demolish, demolish),
};

} // namespace

} // namespace wb
