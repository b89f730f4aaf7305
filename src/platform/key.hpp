#pragma once

namespace wb {

/// A key that means something to the game. Letters and digits are their upper-case character: `Key{'A'}`.
enum class Key : int {
    none = 0,
    space = ' ',
    back = 256, ///< Escape on a desktop.
    enter,
    tab,
    backspace,
    erase, ///< Delete.
    left,
    right,
    up,
    down,
    home,
    end,
    page_up,
    page_down,
    shift,
    control,
    alt,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
};

} // namespace wb
