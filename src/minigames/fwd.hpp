/*
 * Declares the minigame windows and widgets by name, so that headers can refer to them without
 * including their definitions.
 */
#pragma once

namespace wb {

class btn_image_object;
class btn_word_review;
class gui_leader_board;
class gui_load_screen_speech;
class gui_mg_0;
class gui_mg_1;
class gui_mg_10;
class gui_mg_11;
class gui_mg_12;
class gui_mg_13;
class gui_mg_14;
class gui_mg_2;
class gui_mg_3;
class gui_mg_3_userinput;
class gui_mg_4;
class gui_mg_5;
class gui_mg_6;
class gui_mg_7;
class gui_mg_8;
class gui_mg_9;
class gui_mg_background;
class gui_mg_icon;
class gui_mg_multi_result;
class gui_mg_result;
class gui_mg_select;
class gui_mg_unlocked;
class gui_progress_overlay;
class gui_video_game;
class p_gui_mg_parent;

/// Events of `gui_mg_0`, the placement game.
namespace evaluation_event {
// An unscoped enum in a namespace of its own: its values pass as plain `int` events, and common
// names such as `open_or_close` do not clash with those of other windows.
enum Event {
    open_or_close = 0,
    build_screen = 1,
    clear_screen = 2,
    set_up = 3,
    start_round = 4,
    take_tap = 5,
    place_tokens = 6,
    content_ready = 7,
    hint = 8
};
} // namespace evaluation_event

} // namespace wb
