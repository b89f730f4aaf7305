#pragma once

#include "platform/key.hpp"
#include "runtime/view.hpp"

namespace wb {

/// The mouse or one finger, as of this frame.
struct Pointer {
    Vec2 position; ///< In the interface view.
    bool down = false;
    bool pressed = false;  ///< It went down in this frame.
    bool released = false; ///< It came up in this frame.

    Vec2 in(View view) const { return view == View::town ? interface_to_town(position) : position; }
};

inline constexpr int max_touches = 5;

/// Touch 0 is the mouse or the first finger.
const Pointer& pointer(int touch = 0);

/// Notches the wheel turned in this frame; away from the user is positive.
int wheel();

/// By what factor the first two fingers moved apart in this frame; 1 unless both are down.
double pinch();

/// Moves the mouse to a point of the interface view.
void warp_pointer(Vec2 position);

bool key_down(Key key);
bool key_pressed(Key key);
bool key_released(Key key);

} // namespace wb
