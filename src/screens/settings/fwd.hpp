#pragma once

namespace wb {

class btn_sound;
class gui_about;
class gui_new_select_language;
class gui_new_settings;
class gui_simple_window;
class gui_parental_control_ask_for_pin;
class gui_parental_control_settings;
class gui_parental_security;
class gui_veskaro_popup;
class gui_veskaro_portal;

/// Events of `gui_new_settings`.
namespace settings_event {
enum Event {
    open_or_close = 0,
    remove_widgets = 2,
    run_action = 3,
    open_pending_link = 6,
    after_reminder = 10, ///< The register reminder was declined.
};
} // namespace settings_event

} // namespace wb
