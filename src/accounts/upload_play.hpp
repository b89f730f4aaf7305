#pragma once

namespace wb {

/// Catches up in mid-play, when the learner in the town is online again and has marks to lose.
void upload_play_so_far();

} // namespace wb
