#pragma once

#include "platform/display.hpp"

#include <array>
#include <utility>

namespace wb {

/// Turns SDL's event queue into input events, giving each finger the lowest free touch number.
class SdlInput {
public:
    /// `picture` is where the game's picture lies in a window of the given size.
    std::vector<InputEvent> poll(PixelBox picture, int window_width, int window_height);

    /// Whether the window was uncovered, resized or shown again since the last call.
    bool take_exposure() { return std::exchange(exposed, false); }

private:
    std::optional<int> touch_of(std::int64_t finger, InputEvent::Kind kind);

    std::array<std::optional<std::int64_t>, 5> fingers;
    bool exposed = false;
};

} // namespace wb
