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

} // namespace wb
