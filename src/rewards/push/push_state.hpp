#pragma once

#include <string>

namespace wb {

/// What the device's push service has told this run: `state<PushRegistration>()`.
struct PushRegistration {
    std::string reg_id; ///< "" until the platform reports one.
};

} // namespace wb
