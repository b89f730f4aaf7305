#pragma once

#include <memory>
#include <string>

namespace wb {

/// A notification that the device shows at a time of its own, whether the game runs or not.
struct LocalNotification {
    double fire_time = 0; ///< Seconds since 1970.
    std::string title;
    std::string message;
    std::string data; ///< Handed back to the game with the push service's callback.
};

/// The device's scheduler of local notifications.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    /// False when the device has no such service; nothing is then scheduled.
    virtual bool schedule(const LocalNotification& notification) = 0;
};

/// A desktop has none: it answers "not available" and never pretends to have scheduled anything.
std::shared_ptr<LocalNotifications> make_desktop_local_notifications();

} // namespace wb
