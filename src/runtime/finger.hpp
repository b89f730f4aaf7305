#pragma once

#include "platform/input_event.hpp"
#include "runtime/geometry.hpp"

#include <optional>
#include <string_view>
#include <vector>

// A finger on the screen and the keys: where it reaches an instance, and the input events it makes. Whatever plays the
// game by itself taps through these, so that every tap takes the learner's own path through the input.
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

/// The events of typing one character: its key, if it has one, and its text.
std::vector<InputEvent> typing_events(std::string_view character);

/// Types the text on the keyboard, a character a frame, as the input takes them.
void type_by_hand(std::string_view text);

/// Presses the key and lets it go.
void press_key_by_hand(Key key);

} // namespace wb
