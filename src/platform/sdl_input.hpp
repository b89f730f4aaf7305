#pragma once

#include "platform/display.hpp"

#include <array>

namespace wb {

/// Turns SDL's event queue into input events, giving each finger the lowest free touch number.
class SdlInput {
public:
    /// `picture` is where the game's picture lies in a window of the given size.
    std::vector<InputEvent> poll(PixelBox picture, int window_width, int window_height);

private:
    std::optional<int> touch_of(std::int64_t finger, InputEvent::Kind kind);

    std::array<std::optional<std::int64_t>, 5> fingers;
};

} // namespace wb
