#pragma once

namespace wb {

class _room_view_controller;
class _vjoy;
class btn_active_mission;
class btn_alliances;
class btn_buff;
class btn_event_calendar;
class btn_expand_contract;
class btn_giftbox;
class btn_open_settings;
class btn_register;
class btn_social;
class btn_taxtimer_disp;
class gui_context_box;
class gui_context_tooltip;
class gui_playername;
class gui_quick_profile_data;
class gui_tax_button;
class hand_pointer;
class obj_context_cancel;
class obj_context_edu;
class obj_zoom_slide;
class p_context_box_button;

/// Events of `_room_view_controller`: every modal window locks the camera while it is up.
namespace camera_event {
enum Event { apply = 0, lock = 5, unlock = 6, soft_lock = 7, zoom_in = 11, zoom_out = 12 };
} // namespace camera_event

/// Events of `gui_context_box`; `object_row` shows the row for the mode in force, else for the tapped object.
namespace context_box_event {
enum Event {
    run_action = 0,
    object_row = 1,
    remove_row = 2,
    default_row = 3,
    cheat_grid = 4,
    open_speech_app_page = 5,
    note_latency_warning = 6,
    like_city = 8,
    register_guest = 9,
    run_held_action = 10,
    forget_latency_warning = 11,
    change_name = 14,
    row_after_dialog = 15, ///< The next guide dialog to close brings the default row back.
};
} // namespace context_box_event

/// Events of `gui_playername`.
namespace playername_event {
enum Event { animate_likes = 4 };
} // namespace playername_event

} // namespace wb
