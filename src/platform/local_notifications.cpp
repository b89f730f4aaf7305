/*
 * Gives the desktop a scheduler that refuses each notification, so that callers have an object to
 * ask, not null.
 */
#include "platform/local_notifications.hpp"

namespace wb {
namespace {

class NoLocalNotifications : public LocalNotifications {
public:
    bool schedule(const LocalNotification& /*notification*/) override { return false; }
};

} // namespace

std::shared_ptr<LocalNotifications> make_desktop_local_notifications()
{
    return std::make_shared<NoLocalNotifications>();
}

} // namespace wb
