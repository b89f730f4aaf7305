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

} // namespace wb
