#pragma once

#include "drive/driver.hpp"
#include "rewards/notifications/p_notification_button.hpp"

namespace wb {

inline Ref<p_notification_button> notification_button(const std::string& key)
{
    for (p_notification_button* button : all<p_notification_button>())
        if (button->typeID == key && !button->is_imploding) return button;
    return {};
}

/// Waits until the notification has slid into its slot, and taps it.
inline void tap_notification(Driver& drive, const std::string& key, Seconds limit = Driver::default_limit)
{
    const auto is_shown = [&key] { return notification_button(key) && notification_button(key)->tweenX; };
    drive.until(is_shown, "the notification " + key, limit);
    drive.wait(0.4s);
    drive.tap(notification_button(key));
}

} // namespace wb
