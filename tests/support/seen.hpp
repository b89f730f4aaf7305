#pragma once

#include "drive/scratch_folder.hpp"
#include "platform/bitmap.hpp"
#include "platform/files.hpp"
#include "support/minigame.hpp"

#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace wb {

/// A placed learner in her town, offline, whose screen a test can read pixel by pixel.
class SeenTest : public testing::Test {
protected:
    explicit SeenTest(int level = 3)
    {
        start_in_town(drive);
        place_learner(drive, level);
    }

    /// The screen as it is now.
    Bitmap shoot(const std::string& name)
    {
        drive.shot(name);
        return decode_bitmap(read_file(folder.path() / name).value()).value();
    }

#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler graphics_drivers_leak;
#endif
    ScratchFolder folder;
    Driver drive{{.shots = folder.path()}};
};

} // namespace wb
