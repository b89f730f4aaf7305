#pragma once

namespace wb {

class btn_sound;
class gui_about;
class gui_new_select_language;
class gui_new_settings;
class gui_parental_control_ask_for_pin;
class gui_parental_security;
class gui_veskaro_popup;
class gui_veskaro_portal;

/// Events of `gui_new_settings`.
namespace settings_event {
enum Event { remove_widgets = 2 };
} // namespace settings_event

} // namespace wb
