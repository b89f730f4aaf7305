#pragma once

#include "platform/display.hpp"

#include <memory>

namespace wb::bench {

/// Draws as a bare program would: straight onto the display, with two pictures and no game.
class Floor {
public:
    explicit Floor(Display& display);

    /// Clears, then draws a picture the size of the screen and sprites less one small ones. The caller presents.
    void draw(int sprites);

private:
    Display& display;
    std::unique_ptr<Texture> ground;
    std::unique_ptr<Texture> sprite;
};

} // namespace wb::bench
