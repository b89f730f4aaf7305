/*
 * Turns finger touches and key presses into edits at the end of one text buffer. A touch is
 * followed from press to release and may become a tap, which goes through the same typing and key
 * handling as physical input, while a frame counter repeats a held backspace. Edits and closings
 * raise flags for others to collect later.
 */
#include "runtime/keyboard.hpp"

#include "runtime/values.hpp"

namespace wb {
namespace {

// A held backspace repeats as a phone's does: half a second before the first repeat, then ten a second.
constexpr int first_repeat = 15;
constexpr int repeat_gap = 3;

} // namespace

void Keyboard::draw_keys_with(Face drawing)
{
    face = std::move(drawing);
}

void Keyboard::show(KeyboardKind kind, bool multiline, bool capitalised)
{
    shown = true;
    takes_line_breaks = multiline;
    capitalises = capitalised;
    changed = returned = closed = backed = false;
    // The buffer outlives hiding, so the first letter is shifted only when no earlier text is left
    // in it.
    keys.open(kind, capitalises && text.empty());
}

void Keyboard::draw() const
{
    if (const ScreenKeys* drawn = drawn_keys()) face(*drawn);
}

bool Keyboard::take_finger(Finger finger, Vec2 at)
{
    // The press alone decides whose touch this is; the moves and the release follow it, even after
    // sliding off the keys.
    if (finger == Finger::press) finger_on_keys = drawn_keys() && ScreenKeys::area().contains(at);
    // A finger that only passes over the keys is not over the game under them.
    if (!finger_on_keys) return finger == Finger::move && drawn_keys() && ScreenKeys::area().contains(at);
    if (finger == Finger::release) finger_on_keys = false;
    // Keys that went while the finger was on them still have the rest of its touch.
    if (!drawn_keys()) return true;
    const ScreenKey* key = keys.key_at(at);
    if (finger != Finger::release) {
        if (key != keys.held()) {
            held_frames = 0;
            repeated = false;
        }
        keys.hold(key);
        return true;
    }
    if (const std::optional<ScreenKey> lifted = keys.release(key); lifted && !std::exchange(repeated, false))
        tap(*lifted);
    return true;
}

void Keyboard::step()
{
    const ScreenKey* held = drawn_keys() ? keys.held() : nullptr;
    if (!held || held->role != ScreenKey::Role::backspace) return;
    // Held frames 15, 18, 21 and so on delete once each; 16 and 17 do nothing.
    if (++held_frames >= first_repeat && (held_frames - first_repeat) % repeat_gap == 0) {
        press(Key::backspace);
        repeated = true;
    }
}

void Keyboard::tap(const ScreenKey& key)
{
    using Role = ScreenKey::Role;
    switch (key.role) {
    case Role::character: return type(key.label);
    case Role::space: return type(" ");
    case Role::backspace: return void(press(Key::backspace));
    case Role::enter: return void(press(Key::enter));
    case Role::hide: return hide();
    case Role::shift:
    case Role::page: return;
    }
}

void Keyboard::hide()
{
    // Hiding a keyboard that is already hidden is no news.
    if (std::exchange(shown, false)) closed = true;
}

void Keyboard::type(std::string_view typed)
{
    if (!shown) return;
    std::u32string printable = to_utf32(typed);
    // Control characters are dropped, line breaks too unless the buffer takes them; if nothing is
    // left, no change is reported.
    std::erase_if(printable, [this](char32_t c) { return c < ' ' && !(c == '\n' && takes_line_breaks); });
    text += to_utf8(printable);
    if (printable.empty()) return;
    changed = true;
    keys.letter_typed();
}

bool Keyboard::press(Key key)
{
    if (!shown) return false;
    if (key == Key::backspace && !text.empty()) {
        text = substring(text, 0, char_count(text) - 1);
        changed = true;
        if (capitalises && text.empty()) keys.capitalise_next();
    }
    if (key == Key::enter) {
        // Without multiline, typing filters the break out again, yet the return is still reported.
        type("\n");
        returned = true;
    }
    // Backspace and enter count as not kept, even when they have edited the buffer.
    if (key != Key::back) return false;
    hide();
    backed = true;
    return true;
}

} // namespace wb
