#include "town/interaction/actions/action_handlers.hpp"

#include "core/globals.hpp"
#include "core/timers.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "runtime/input.hpp"
#include "screens/tutorial/fwd.hpp"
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
    box.is_busy = true;
    box.user_event(gui_context_box::remove_row);
    box.action_id = context_action::none;
    box.event_after(mode_row_delay, gui_context_box::object_row);
    return ActionEnd::none;
}

ActionEnd leave_mode(gui_context_box& box)
{
    put_down_building(box);
    close_info_bubbles();
    perform_event<_room_view_controller>(_room_view_controller::unlock);
    box.after(busy_after_mode, [] { scp_context_box_busy(false); });
    return ActionEnd::row;
}

ActionEnd enter_reward_mode(gui_context_box& box, bool shortens_job)
{
    box.buildtime_reward = box.build_hint = shortens_job;
    box.instant_upgrade = !shortens_job;
    return ActionEnd::mode;
}

ActionEnd lift_building(gui_context_box& box)
{
    const p_building* object = box.calling_object.get();
    if (!object) return ActionEnd::row;
    box.move_mode = true;
    box.origin_cell = object->root_cell;
    global().g_ttp = global().g_info_id = object->object_id;
    close_info_bubbles();
    destroy_all<obj_b_ghost>();
    create_move_ghost(*object);
    perform_event<_room_view_controller>(_room_view_controller::soft_lock);
    scp_grid_building_free_cells(object->root_cell, object->building_size);
    warp_pointer(box.position());
    return enter_mode(box);
}

void finish_move(gui_context_box& box)
{
    Analytics_SendEvent("MetaMoveBuilding");
    const CellIndex target = move_ghost_target();
    p_building* object = box.calling_object.get();
    if (!object || !target.on_grid() || target == box.origin_cell) return;
    box.origin_cell = target;
    create<vfx_dustpoof>(cell_centre(target), layer_reward_gui_elements)
        ->set_scale(scp_get_scale_for_building_size(object->building_size));
}

void shorten_job(gui_context_box& box, p_building& object)
{
    if (object.build_time <= 0) return set_notification_available("buildtimereward");
    scp_change_timer_duration(object.building_timer, Seconds(object.build_time * box.build_time_red));
    object.user_event(p_building::job_tick);
    box.build_time_red = the<_player>().build_time_red = 0;
    box.buildtime_reward = false;
    scp_player_save();
}

void upgrade_instantly(gui_context_box& box, p_building& object)
{
    object.effect_upgrade = box.upgrade_tier;
    object.user_event(p_building::finish_job);
    box.upgrade_tier = the<_player>().upgrade_tier = 0;
    box.instant_upgrade = false;
    scp_player_save();
}

ActionEnd confirm_mode(gui_context_box& box)
{
    const Ref<p_building> object = box.calling_object;
    if (box.move_mode) finish_move(box);
    if (box.speed_up && object) {
        Analytics_SendEvent(exists<gui_gameplay_tutorial>() ? "TutorialSpeedBuildingOK" : "MetaSpeedBuildingOK");
        object->user_event(p_building::speed_up);
    }
    if (box.upgrade) {
        perform_event(object, p_building::upgrade);
        scp_player_save();
    }
    if (box.buildtime_reward && object) shorten_job(box, *object);
    if (box.instant_upgrade && object) upgrade_instantly(box, *object);
    const ActionEnd end = leave_mode(box);
    perform_event<_town>(_town::save);
    return end;
}

ActionEnd cancel_mode(gui_context_box& box)
{
    const p_building* object = box.calling_object.get();
    if (box.move_mode) Analytics_SendEvent("MetaMoveBuildingExit");
    if (box.speed_up) Analytics_SendEvent("MetaSpeedBuildingExit");
    if (box.upgrade && object && object->is_landplot) Analytics_SendEvent("MetaExpansionBuyExit");
    return leave_mode(box);
}

ActionEnd demolish(gui_context_box& box)
{
    if (box.demo_type > 0) destroy_instance(box.calling_object);
    Analytics_SendEvent("DestroyBuilding");
    perform_event<_town>(_town::save);
    return ActionEnd::row;
}

} // namespace

void put_down_building(gui_context_box& box)
{
    destroy_all<obj_b_ghost>();
    global().g_ttp = 0;
    p_building* object = box.calling_object.get();
    if (!std::exchange(box.move_mode, false) || !object || !box.origin_cell.on_grid()) return;
    object->image_alpha = 1;
    object->move_to_cell(box.origin_cell);
    scp_surface_controller_schedule_redraw_surface_0(redraw_frames);
    perform_event<_room_view_controller>(_room_view_controller::unlock);
}

std::optional<ActionEnd> run_mode_action(gui_context_box& box, int action)
{
    switch (action) {
    case context_action::upgrade_mode:
        Analytics_SendEvent("MetaBuildingDetailUpgrade");
        box.upgrade = true;
        return enter_mode(box);
    case context_action::finish_now_mode:
        Analytics_SendEvent(exists<gui_gameplay_tutorial>() ? "TutorialSpeedBuildingOpen" : "MetaSpeedBuildingOpen");
        box.speed_up = true;
        return enter_mode(box);
    case context_action::demolish_mode: box.demo_type = 1; return enter_mode(box);
    case context_action::demolish_mode_2: box.demo_type = 2; return enter_mode(box);
    case context_action::move: return lift_building(box);
    case context_action::instant_upgrade_mode: return enter_reward_mode(box, false);
    case context_action::build_time_reward_mode: return enter_reward_mode(box, true);
    case context_action::confirm: return confirm_mode(box);
    case context_action::cancel_mode: return cancel_mode(box);
    case context_action::demolish: return demolish(box);
    default: return {};
    }
}

} // namespace wb
