#pragma once

#include "platform/key.hpp"

#include <string>

namespace wb {

/// Something the learner did.
struct InputEvent {
    enum class Kind { move, press, release, wheel, key_press, key_repeat, key_release, text, paste, quit };

    Kind kind = Kind::move;
    int touch = 0;
    double x = 0; ///< From 0 at the picture's left edge to 1 at its right.
    double y = 0;
    int notches = 0;
    Key key = Key::none;
    std::string text;
};

} // namespace wb
