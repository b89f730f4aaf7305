#pragma once

#include "drive/driver.hpp"
#include "drive/scratch_folder.hpp"
#include "drive/virtual_device.hpp"
#include "drive/virtual_speech.hpp"
#include "platform/home_folder.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/finger.hpp"

#include <chrono>
#include <optional>

namespace wb {

/// The game under a driver, and the stand-in platform it runs on.
struct Driver::Rig {
    explicit Rig(DriverOptions options);

    void start_game();

    /// Runs one frame and throws if the game reported a fault.
    void run_frame(bool show);
    void run_timed_frame();
    void wait_for_real_work();
    void throw_faults();

    DriverOptions options;
    std::optional<ScratchFolder> scratch;
    HomeFolder home;
    std::shared_ptr<VirtualDevice> device = std::make_shared<VirtualDevice>();
    std::shared_ptr<VirtualSpeech> speech = std::make_shared<VirtualSpeech>();
    std::shared_ptr<Display> display;
    std::unique_ptr<Game> game;
    std::mt19937 whim; ///< The monkey's own, so that it does not disturb the game's.
    std::function<void(Seconds)> frame_timer;
    bool timed_frame_showed = false; ///< Whether the last timed frame made a new picture.
    unsigned starts = 0;
    bool faulted = false;
    std::optional<std::chrono::steady_clock::time_point> keep_to_real_time; ///< When this frame may end.
};

} // namespace wb
