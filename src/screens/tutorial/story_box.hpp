#pragma once

#include "runtime/geometry.hpp"

#include <string_view>

namespace wb {

/// The paper box at the foot of the screen in which the prologue and the tutorial speak. The text runs from `text_x`
/// for `text_w`, which leaves room for the speaker and a button.
struct StoryBox {
    Rect area;
    double text_x = 0;
    double text_w = 0;

    void draw(std::string_view text, double drop, double alpha, double text_alpha) const;
};

} // namespace wb
