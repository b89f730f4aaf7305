/*
 * Forward-declares interface classes, so that code which only names them in pointers, references
 * or signatures need not include their headers; creating one or calling its members still takes
 * the full definition.
 */
#pragma once

namespace wb {

class _checkbox_controller;
class btn_checkbox;
class btn_game_gui_close;
class btn_gui_confirm_no;
class btn_gui_next;
class btn_gui_no;
class btn_gui_yes;
class btn_gui_yes_text;
class btn_parent;
class gui_alliance_info_dialog;
class objUnlocked;
class obj_hand_animation;
class obj_kb_disp;
class obj_ui_black;
class p_btn_text_box;
class p_gui_user_confirm;
class p_guiback;
class p_loading_gui;
class p_modal_gui;
class p_window;
class p_profile_modal;
class p_slide_gui;
class p_sole_window;
class tb_emoji_chat;
class ui_country_drop_list;
class ui_progress_bar;
class ui_slider;
class vfx_dustpoof;
class vfx_floating_text;

} // namespace wb
