#pragma once

#include "runtime/object.hpp"
#include "server/fwd.hpp"

namespace wb {

/// Asks the device about itself: switches the low-memory mode on where a phone needs it, and once in a run sends the
/// server a report.
class obj_android_stats : public Kind<obj_android_stats> {
public:
    using enum device_report_event::Event;

private:
    void on_create() override;
    void on_user_event(int event) override;

    void report();

    bool isHaveFullUpdate = false; ///< The moment for the report has passed.
};

} // namespace wb
