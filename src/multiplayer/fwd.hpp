#pragma once

namespace wb {

class _async_TCP;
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
enum Event { build = 3 };
} // namespace challenge_event

/// Events of `gui_challenge_popup`.
namespace challenge_popup_event {
enum Event { close = 0 };
} // namespace challenge_popup_event

} // namespace wb
