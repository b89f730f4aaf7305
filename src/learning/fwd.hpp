#pragma once

namespace wb {

class _QR_system;

/// Events of `_QR_system`; `close_minigame` is run by a game's window right after its closing save.
namespace recycler_event {
enum Event { fetch = 1, fetch_timed_out = 3, reset_all_accounts = 5, resend_check = 7, close_minigame = 15 };
} // namespace recycler_event

} // namespace wb
