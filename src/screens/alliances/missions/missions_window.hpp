#pragma once

namespace wb {

/// Opens the missions window, or brings the one that is open to its rewards.
void open_missions_window(bool on_rewards);

} // namespace wb
