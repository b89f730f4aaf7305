#pragma once

namespace wb {

class _build_timers_manager;
class _builder;
class _buildings_controller;
class _decorator;
class _emotes;
class _grid;
class _surface_controller;
class _town;
class building_1;
class gui_building_info_popup;
class gui_building_unlocked;
class gui_color_slide;
class gui_emote;
class gui_info_slide_new;
class obj_b_ghost;
class obj_background;
class p_building;
class p_landplot;
class p_town_gui;

/// Events of `gui_building_info_popup`.
namespace info_popup_event {
enum Event { close = 0 };
} // namespace info_popup_event

/// Events of `p_town_menu`, the parent of the builder's and the decorator's menus.
namespace town_menu_event {
enum Event { open_or_close = 0, cancel = 4 };
} // namespace town_menu_event

/// Events of `_surface_controller`.
namespace surface_event {
enum Event { release = 1 };
} // namespace surface_event

/// Events of `p_town_gui`, the parent of the panels that stand over the town.
namespace town_panel_event {
enum Event { close = 1 };
} // namespace town_panel_event

/// Events of `_town`.
namespace town_event {
enum Event {
    start = 0,
    open_challenge = 2,
    exit_town = 3,
    forget_latency_warning = 4,
    return_home = 5,
    open_missions = 6,
    end_cooldown = 9,
    visit = 10, ///< Starts a visit when `iCallbacks` is 0, else counts one of its answers.
    switch_towns = 11,
    build_mission_buttons = 12,
    update_city = 13,
    save = 15,
};
} // namespace town_event

} // namespace wb
