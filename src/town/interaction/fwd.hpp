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
class hand_pointer;
class obj_context_cancel;
class obj_context_edu;
class obj_zoom_slide;
class p_context_box_button;

} // namespace wb
