#pragma once

#include "runtime/object.hpp"

namespace wb {

/// Asks the device about itself: switches the low-memory mode on where a phone needs it, and once in a run sends the
/// server a report.
class obj_android_stats : public Kind<obj_android_stats> {
public:
    enum Event { read_device = 0, send_report = 2, report_answered = 3 };

private:
    void on_create() override;
    void on_user_event(int event) override;

    void report();

    bool isHaveFullUpdate = false; ///< The moment for the report has passed.
};

} // namespace wb
