#pragma once

namespace wb {

class _async_TCP;
class btn_challenge_leaderboard;
class enemy_player;
class gui_challenge_mg;
class gui_challenge_popup;
class obj_loading_screen;

/// Events of `_async_TCP`.
namespace tcp_event {
enum Event { send_request = 1, forget_login = 2 };
} // namespace tcp_event

/// Events of `gui_challenge_mg`.
namespace challenge_event {
enum Event {
    open_or_close = 0,
    show_buttons = 1,
    hide_buttons = 2,
    build = 3,
    act = 4,
    switch_to = 6,
    ask_challengee = 7,
};
} // namespace challenge_event

/// Events of `gui_challenge_popup`.
namespace challenge_popup_event {
enum Event { close = 0 };
} // namespace challenge_popup_event

} // namespace wb
