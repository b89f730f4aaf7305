/*
 * Turns queued input events into the state of one frame. Each `advance` wipes the presses and
 * releases of the frame before, then applies events from the front of the queue until one has to
 * wait. The keyboard may take keys and the first finger for itself, and what it takes reaches
 * neither the key lists nor the pointers. The free functions read the state of the current game.
 */
#include "runtime/engine/input_state.hpp"

#include "platform/device.hpp"
#include "platform/display.hpp"
#include "runtime/engine/game.hpp"

namespace wb {
namespace {

using EventKind = InputEvent::Kind;

Keyboard::Finger finger_of(EventKind kind)
{
    switch (kind) {
    case EventKind::press: return Keyboard::Finger::press;
    case EventKind::release: return Keyboard::Finger::release;
    default: return Keyboard::Finger::move;
    }
}

bool holds(const std::vector<Key>& keys, Key key)
{
    return std::ranges::find(keys, key) != keys.end();
}

} // namespace

void InputState::advance()
{
    for (Pointer& each : pointers) each.pressed = each.released = false;
    wheel = 0;
    keys_pressed.clear();
    keys_released.clear();

    const double gap_before = finger_gap();
    // The first event that must wait holds back all behind it, so events keep their order. Press,
    // release and press of one touch in a single batch take three frames.
    for (; !waiting.empty() && !must_wait(waiting.front()); waiting.pop_front()) apply(waiting.front());
    // Gaps of 100 before and 150 after give 1.5. A gap of 0 on either side gives 1, which also
    // avoids a division by zero.
    pinch = gap_before > 0 && finger_gap() > 0 ? finger_gap() / gap_before : 1;
}

bool InputState::must_wait(const InputEvent& event) const
{
    // A move waits too, so it cannot shift a pointer in the frame of its press or release. A key's
    // release does not wait: a quick tap is in both `keys_pressed` and `keys_released`, and no
    // longer in `keys_down`.
    switch (event.kind) {
    case EventKind::move:
    case EventKind::press:
    case EventKind::release: return pointers.at(event.touch).pressed || pointers.at(event.touch).released;
    case EventKind::key_press: return holds(keys_pressed, event.key);
    default: return false;
    }
}

void InputState::apply(const InputEvent& event)
{
    switch (event.kind) {
    case EventKind::move:
    case EventKind::press:
    case EventKind::release: return apply_to_pointer(event);
    case EventKind::wheel: wheel += event.notches; break;
    case EventKind::key_press:
        // A key the keyboard takes never enters `keys_down`, so its release finds nothing to erase
        // and goes unreported.
        if (event.key == Key::none || keyboard.press(event.key)) break;
        keys_down.insert(event.key);
        keys_pressed.push_back(event.key);
        break;
    case EventKind::key_repeat:
        if (event.key == Key::backspace) keyboard.press(event.key);
        break;
    case EventKind::key_release:
        if (keys_down.erase(event.key) > 0) keys_released.push_back(event.key);
        break;
    case EventKind::text: return keyboard.type(event.text);
    case EventKind::paste: return keyboard.type(device().clipboard());
    case EventKind::quit: return quit_game();
    }
}

void InputState::apply_to_pointer(const InputEvent& event)
{
    Pointer& moved = pointers.at(event.touch);
    // Rounded, so that a whole coordinate survives its trip through a fraction.
    const auto scaled = [](double fraction, double size) { return std::round(fraction * size * 64) / 64; };
    const Vec2 at{scaled(event.x, screen_width), scaled(event.y, screen_height)};
    // Once the first finger is down in the game, its moves and its release are no longer offered
    // to the keyboard.
    if (event.touch == 0 && (event.kind == EventKind::press || !moved.down) &&
        keyboard.take_finger(finger_of(event.kind), at))
        return;
    moved.position = at;
    if (event.kind == EventKind::press) moved.down = moved.pressed = true;
    // Without a press that reached the pointer, `down` is false and the release is not reported.
    if (event.kind == EventKind::release) moved.released = std::exchange(moved.down, false);
}

double InputState::finger_gap() const
{
    return pointers[0].down && pointers[1].down ? distance(pointers[0].position, pointers[1].position) : 0;
}

const Pointer& pointer(int touch)
{
    return Game::current().input.pointers.at(touch);
}

int wheel()
{
    return Game::current().input.wheel;
}

double pinch()
{
    return Game::current().input.pinch;
}

void warp_pointer(Vec2 position)
{
    Game::current().input.pointers[0].position = position;
    if (const auto& display = platform().display)
        display->warp_pointer(position.x / screen_width, position.y / screen_height);
}

bool key_down(Key key)
{
    return Game::current().input.keys_down.contains(key);
}

bool key_pressed(Key key)
{
    return holds(Game::current().input.keys_pressed, key);
}

bool key_released(Key key)
{
    return holds(Game::current().input.keys_released, key);
}

Keyboard& keyboard()
{
    return Game::current().input.keyboard;
}

} // namespace wb
