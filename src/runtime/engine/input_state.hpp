#pragma once

#include "platform/input_event.hpp"
#include "runtime/input.hpp"
#include "runtime/keyboard.hpp"

#include <array>
#include <deque>
#include <set>
#include <vector>

namespace wb {

/// What the pointers and keys are doing in this frame.
class InputState {
public:
    std::array<Pointer, max_touches> pointers;
    int wheel = 0;
    double pinch = 1;
    std::set<Key> keys_down;
    std::vector<Key> keys_pressed;
    std::vector<Key> keys_released;
    Keyboard keyboard;

    void push(InputEvent event) { waiting.push_back(std::move(event)); }

    /// Takes in the waiting events. A button's second change waits for the next frame, so that the quickest click
    /// is still a press and then a release.
    void advance();

private:
    bool must_wait(const InputEvent& event) const;
    void apply(const InputEvent& event);
    void apply_to_pointer(const InputEvent& event);
    double finger_gap() const;

    std::deque<InputEvent> waiting;
};

} // namespace wb
