#pragma once

#include "runtime/object.hpp"

#include <functional>

namespace wb {

/// The colour picker: a ring for the hue round a square for saturation and value, each with a cursor to drag.
/// It is 380 across.
class obj_color_square2 : public Kind<obj_color_square2> {
public:
    // Each from 0 to 255. Setting them moves the cursors.
    double hue = 0;
    double sat = 127.5;
    double val = 127.5;

    std::function<void()> when_touched; ///< Called at a press on the ring or the square.

    Colour chosen_colour() const;
    void set_colour(Colour colour);

private:
    enum class Part { none, ring, square };

    void on_create() override;
    void on_press() override;
    void on_step() override;
    void on_draw_interface() override;

    void draw_ring() const;
    void draw_square() const;

    Part held = Part::none;
};

} // namespace wb
