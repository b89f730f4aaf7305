#pragma once

#include "runtime/geometry.hpp"

#include <optional>
#include <string_view>

// The little that the context box asks of the tutorial, the notifications and the town's menus.
namespace wb {

/// The steps of the gameplay tutorial at which the town's buttons do something.
namespace tutorial_step {
inline constexpr int build = 0;
inline constexpr int pick_card = 1;
inline constexpr int place_building = 2;
inline constexpr int confirm_building = 3;
inline constexpr int finish_now = 4;
inline constexpr int learn = 8;
} // namespace tutorial_step

/// Events of `gui_gameplay_tutorial`.
namespace tutorial_event {
inline constexpr int close = 0;
inline constexpr int advance = 1;
inline constexpr int step_aside = 3;
} // namespace tutorial_event

bool in_tutorial_mode();
/// The gameplay tutorial's step, while it exists.
std::optional<int> tutorial_state();
/// Moves its spotlight, and its hand if asked, to a button.
void point_tutorial_at(Vec2 button, bool with_hand);

void set_notification_available(std::string_view key, bool available = true);
/// Brings the notification buttons up to date.
void refresh_notification_buttons();

/// Whether the build menu or the decoration menu is open.
bool is_town_menu_open();
void close_info_bubbles();

} // namespace wb
