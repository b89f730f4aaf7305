#pragma once

// What other folders ask of the settings window.
namespace wb {

/// A screen opened over the settings window lies on top of it, and the window takes no taps.
bool settings_overlay_active();
/// That screen has gone.
void end_settings_overlay();
/// Closes the window at once, as a registration from it begins.
void close_settings_window();
/// The account changed under the window: its tab shows it anew.
void refresh_settings_tab();

} // namespace wb
