#pragma once

#include <string_view>

// The little that the context box asks of the tutorial, the notifications and the town's menus.
namespace wb {

bool in_tutorial_mode();

void set_notification_available(std::string_view key, bool available = true);
/// Brings the notification buttons up to date.
void refresh_notification_buttons();

/// Whether the build menu or the decoration menu is open.
bool is_town_menu_open();
void close_info_bubbles();

} // namespace wb
