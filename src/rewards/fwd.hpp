#pragma once

namespace wb {

class _achController;
class _notification;
class _ping;
class _push_notific;
class gui_ach_new;
class gui_ach_reward;
class gui_buff_details;
class gui_card_reward;
class gui_event_popup;
class gui_language_change;
class gui_rate_popup;
class p_notification_button;

/// Events of `_achController`.
namespace achievements_event {
enum Event { reset = 3, load = 15 };
} // namespace achievements_event

/// Events of `gui_buff_details`.
namespace buff_details_event {
enum Event { open_or_close = 0, refresh = 3 };
} // namespace buff_details_event

/// Events of `_push_notific`.
namespace push_event {
enum Event { schedule_local = 0, show_rewards = 1, debug_prompts = 5 };
} // namespace push_event

} // namespace wb
