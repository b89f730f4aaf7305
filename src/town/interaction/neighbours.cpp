/*
 * Small bridges from the context box to the tutorial, the notifications and the town's menus. Both
 * questions answer false while the object they ask does not exist.
 */
#include "town/interaction/neighbours.hpp"

#include "core/_mgc.hpp"
#include "rewards/rewards.hpp"
#include "town/fwd.hpp"
#include "town/town.hpp"

namespace wb {
bool in_tutorial_mode()
{
    const auto game = first<_mgc>();
    return game && game->tutorial_mode;
}

// Passes Refresh::later, so several keys can change before one refresh_notification_buttons call.
void set_notification_available(std::string_view key, bool available)
{
    (available ? raise_notification : withdraw_notification)(std::string(key), Refresh::later);
}

void refresh_notification_buttons()
{
    refresh_notifications();
}

bool is_town_menu_open()
{
    const auto town = first<_town>();
    return town && town->disable_open_setting;
}

void close_info_bubbles()
{
    perform_event<gui_building_info_popup>(info_popup_event::close);
}

} // namespace wb
