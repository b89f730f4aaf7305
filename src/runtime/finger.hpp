#pragma once

#include "platform/input_event.hpp"
#include "runtime/geometry.hpp"

#include <optional>

// A finger on the screen: where it reaches an instance, and the input events it makes. Whatever plays the game by
// itself taps through these, so that every tap takes the learner's own path through the input.
namespace wb {

class Object;

/// Its bounds in interface coordinates.
Rect screen_bounds(const Object& instance);

/// Where on the screen a tap reaches the instance, if anywhere.
std::optional<Vec2> point_on(const Object& instance);

/// A pointer event at a point of the interface.
InputEvent pointer_event(InputEvent::Kind kind, Vec2 point, int touch = 0);

/// Puts a finger down on the point and lifts it: the press arrives in the next frame and the release in the one after.
void tap_with_finger(Vec2 point);

/// Taps the instance where a finger reaches it. False, and nothing is tapped, when no finger can.
bool tap_with_finger(const Object& instance);

} // namespace wb
