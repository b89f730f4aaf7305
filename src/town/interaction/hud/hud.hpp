#pragma once

// What screens do to the heads-up display. Each does nothing outside the town.
namespace wb {

/// Shows or hides the player panel's content and the settings button. Cash and stars stay.
void scp_show_HUD(bool show);
/// Shows or hides the whole display, for what covers the town.
void set_hud_visible(bool visible);
/// Has the settings button and the gift box ignore taps, or take them again.
void set_hud_buttons_disabled(bool disabled);

/// The tax countdown counts as one of them.
void hide_buff_indicators(bool hide);
void show_mission_buttons(bool show);
/// The gift box and the event calendar.
void show_online_buttons(bool show);
void close_quick_profile();

} // namespace wb
