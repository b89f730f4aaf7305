#pragma once

#include "platform/key.hpp"
#include "runtime/screen_keys.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace wb {

/// The on-screen keyboard service, which on a desktop is the physical keyboard. While it is shown, typing, pasting
/// and backspace edit the end of its buffer, and the back key closes it (and reaches nobody else). A phone also draws
/// its keys across the foot of the screen: taps there type and reach nobody else, and the physical keys type too.
class Keyboard {
public:
    /// Draws the keys on the screen, through `face`, from now on.
    using Face = std::function<void(const ScreenKeys&)>;
    void draw_keys_with(Face face);

    /// With `multiline`, return adds a line break to the buffer. With `capitalised`, the drawn keys shift for the first
    /// letter of an empty buffer, also when backspace has emptied it.
    void show(KeyboardKind kind = KeyboardKind::text, bool multiline = false, bool capitalised = false);
    void hide();
    bool is_visible() const { return shown; }

    /// The keys drawn on the screen while it is shown, or null.
    const ScreenKeys* drawn_keys() const { return face && shown ? &keys : nullptr; }
    /// Draws them, if they show.
    void draw() const;

    /// Called by the runtime with each move, press and release of the first finger that the game does not hold down.
    /// True when the keys drawn on the screen keep it to themselves: a press on them, with its moves and lifting, and
    /// a finger that passes over them.
    enum class Finger { move, press, release };
    bool take_finger(Finger finger, Vec2 at);
    /// Called by the runtime once a frame: a backspace held down on the drawn keys repeats.
    void step();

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
    void tap(const ScreenKey& key);

    std::string text;
    Face face;
    ScreenKeys keys;
    bool finger_on_keys = false;
    int held_frames = 0;   ///< How long the finger has stayed on its key.
    bool repeated = false; ///< The held key has repeated, and its lifting types nothing more.
    bool shown = false;
    bool takes_line_breaks = false;
    bool capitalises = false;
    bool changed = false;
    bool returned = false;
    bool closed = false;
    bool backed = false;
};

Keyboard& keyboard();

} // namespace wb
