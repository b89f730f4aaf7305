#pragma once

#include "drive/scratch_folder.hpp"
#include "platform/bitmap.hpp"
#include "platform/display.hpp"
#include "platform/files.hpp"
#include "support/minigame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace wb {

/// Screens read pixel by pixel, from the drivers that write their shots into its folder. Made before them, it pauses
/// the leak checker for as long as it lives: the graphics driver's own allocations are no leak of ours.
class ScreenReading {
public:
    const std::filesystem::path& folder() const { return shots.path(); }

    /// The driver's screen as it is now.
    Bitmap shoot(Driver& drive, const std::string& name) const
    {
        drive.shot(name);
        return decode_bitmap(read_file(shots.path() / name).value()).value();
    }

private:
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler graphics_drivers_leak;
#endif
    ScratchFolder shots;
};

/// How much of the square its commonest colour covers, from 0 to 1: all of it where nothing stands on a plain panel.
inline double commonest_colour_share(const Bitmap& screen, PixelBox square)
{
    std::map<std::uint32_t, int> colours;
    for (int y = square.y; y < square.y + square.height; ++y)
        for (int x = square.x; x < square.x + square.width; ++x) {
            const Pixel pixel = screen.at(x, y);
            ++colours[std::uint32_t(pixel.red) << 16 | std::uint32_t(pixel.green) << 8 | pixel.blue];
        }
    int most = 0;
    for (const auto& [colour, count] : colours) most = std::max(most, count);
    return square.width * square.height > 0 ? double(most) / (square.width * square.height) : 1;
}

/// A placed learner in her town, offline, whose screen a test can read pixel by pixel.
class SeenTest : public testing::Test {
protected:
    explicit SeenTest(int level = 3)
    {
        start_in_town(drive);
        place_learner(drive, level);
    }

    /// The screen as it is now.
    Bitmap shoot(const std::string& name) { return screens.shoot(drive, name); }

    ScreenReading screens;
    Driver drive{{.shots = screens.folder()}};
};

} // namespace wb
