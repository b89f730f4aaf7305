#pragma once

namespace wb {

/// Fills the room, when the game starts and each time the room restarts.
void start_room();

} // namespace wb
