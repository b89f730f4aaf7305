#pragma once

#include <optional>

// For a dialog that may open over the town or over another window, and puts the camera's locks back as it found
// them when it goes.
namespace wb {

struct CameraLock {
    bool hard = false; ///< The camera does not move at all.
    bool soft = false; ///< It moves only towards the screen edge that the finger is near.
};

/// The camera's locks now; none without a town.
std::optional<CameraLock> camera_lock();

/// Puts the soft lock back as it was, and adds the hard one if it was on; a hard lock set since stays.
void restore_camera_lock(CameraLock before);

} // namespace wb
