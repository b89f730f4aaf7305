#pragma once

#include <optional>
#include <string>

namespace wb {

/// The controls of the parental settings screen.
struct ParentalSettings {
    std::string gender;
    std::string child_birthday;
    bool chat_enabled = true;
    bool fb_enabled = true;
    bool locked = false;
};

/// What the parental settings screen keeps for one login: `feature_state<ParentalState>()` of `_player`.
struct ParentalState {
    /// What the screen showed when it handed over to a PIN screen.
    std::optional<ParentalSettings> parental_settings_temp;
};

} // namespace wb
