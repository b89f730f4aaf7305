#pragma once

namespace wb {

/// Makes the level the learner's own: pays for it, adds it to the history, saves, and tells the server.
void save_placement(int level);

} // namespace wb
