#pragma once

#include "platform/key.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace wb {

/// The on-screen keyboard service, which on a desktop is the physical keyboard. While it is shown, typing, pasting
/// and backspace edit the end of its buffer, and the back key closes it (and reaches nobody else).
class Keyboard {
public:
    /// With `multiline`, return adds a line break to the buffer.
    void show(bool multiline = false);
    void hide();
    bool is_visible() const { return shown; }

    const std::string& buffer() const { return text; }

    /// Does not count as a change.
    void set_buffer(std::string replacement) { text = std::move(replacement); }

    /// Each of these reports its news once; showing the keyboard forgets old news.
    bool take_changed() { return std::exchange(changed, false); }
    bool take_return() { return std::exchange(returned, false); }
    bool take_closed() { return std::exchange(closed, false); }
    /// Only the back key's closing; a tap elsewhere that puts the keyboard away is no wish to leave.
    bool take_backed() { return std::exchange(backed, false); }

    /// Called by the runtime. `press` tells whether the keyboard kept the key to itself.
    void type(std::string_view typed);
    bool press(Key key);

private:
    std::string text;
    bool shown = false;
    bool takes_line_breaks = false;
    bool changed = false;
    bool returned = false;
    bool closed = false;
    bool backed = false;
};

Keyboard& keyboard();

} // namespace wb
