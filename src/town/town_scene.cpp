/*
 * Opens the town as two objects on the controller layer, the town itself and its camera, and
 * offers free functions so that other code need hold a pointer to neither. The questions and the
 * flag change look the town up on each call, and answer false or do nothing when there is none.
 * Teardown removes that pair together with the buildings, the context box and the heads-up display
 * around them.
 */
#include "town/town_scene.hpp"

#include "core/layers.hpp"
#include "player/fwd.hpp"
#include "rewards/fwd.hpp"
#include "screens/social/fwd.hpp"
#include "town/fwd.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/fwd.hpp"
#include "town/screens_above.hpp"
#include "town/town.hpp"
#include "ui/buttons/btn_parent.hpp"

namespace wb {

void open_town(bool show_first_welcome)
{
    create<_town>(0, 0, layer_controllers)->show_first_welcome = show_first_welcome;
    create<_room_view_controller>(0, 0, layer_controllers);
}

bool town_upload_unconfirmed()
{
    const auto town = first<_town>();
    return town && town->upload_unconfirmed;
}

bool is_loading_visitor_town()
{
    const auto town = first<_town>();
    return town && town->is_loading_visitor_city;
}

void forget_score_card_return()
{
    if (const auto town = first<_town>()) town->go_to_scorecard_on_finish = false;
}

bool town_exists()
{
    return exists<_town>();
}

void remove_town()
{
    destroy_all<p_building, _town, _room_view_controller, p_context_box_button, gui_context_box>();
    social_bar.destroy_all();
    destroy_all<gui_playername, gui_buff, gui_tax_button, _vjoy, obj_zoom_slide, _grid>();
    notification_controller.destroy_all();
}

void leave_town_for_menu()
{
    remove_town();
    destroy_all<btn_active_mission>();
}

void hold_town(bool held)
{
    perform_event<gui_context_box>(held ? context_box_event::remove_row : context_box_event::default_row);
    perform_event<_room_view_controller>(held ? camera_event::lock : camera_event::unlock);
    // A target yields plain Object instances, so the cast picks out those that have can_click. The
    // flag is written outright, not counted: one release undoes several holds.
    for (const Target buttons : {Target::all<btn_buff>(), Target::all<btn_active_mission>(),
                                 Target::all<btn_event_calendar>(), Target::all<btn_open_settings>()})
        for (Object* button : buttons.instances())
            if (auto* hud = dynamic_cast<btn_parent*>(button)) hud->can_click = !held;
}

void release_camera()
{
    perform_event<_room_view_controller>(camera_event::unlock);
}

} // namespace wb
