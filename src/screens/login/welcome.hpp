#pragma once

#include "accounts/front_door.hpp"

#include <string_view>

// The welcome screens' own ways in, beside those that the floors below them use (accounts/front_door.hpp).
namespace wb {

/// Logged once a learner can first use the front door.
inline constexpr std::string_view front_door_line = "The front door is open";

/// Opens the welcome terminal standing ready at once rather than coming in: the front door as the splash ends.
void open_front_door_at_once();

/// Whether an overlay, a dialog or a download lies over the welcome screens, which then take no taps.
bool overlay_active();

} // namespace wb
