#pragma once

#include "runtime/values.hpp"

namespace wb {

/// The automatic login that this run began with, as the device's accounts held it, until it is made or given up:
/// `state<AutoLoginState>()`.
struct AutoLoginState {
    bool should_autologin = false;
    UserId auto_login = 0; ///< The account that logs in by itself.
};

} // namespace wb
