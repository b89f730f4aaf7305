/*
 * Drains SDL's event queue on each poll and returns what it understood, in order, as the game's
 * own input events. Pointer positions become fractions of the picture, and key codes are
 * translated by range or by table. The mouse shares touch number 0 with whichever finger holds the
 * first slot. Two things outlive a call: which finger holds which slot, and whether the window
 * lost its picture, which stays noted until it is taken.
 */
#include "platform/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>

namespace wb {
namespace {

using Kind = InputEvent::Kind;

constexpr std::pair<SDL_Keycode, Key> named_keys[] = {
    {SDLK_ESCAPE, Key::back},        {SDLK_AC_BACK, Key::back},  {SDLK_RETURN, Key::enter},
    {SDLK_KP_ENTER, Key::enter},     {SDLK_TAB, Key::tab},       {SDLK_BACKSPACE, Key::backspace},
    {SDLK_DELETE, Key::erase},       {SDLK_SPACE, Key::space},   {SDLK_LEFT, Key::left},
    {SDLK_RIGHT, Key::right},        {SDLK_UP, Key::up},         {SDLK_DOWN, Key::down},
    {SDLK_HOME, Key::home},          {SDLK_END, Key::end},       {SDLK_PAGEUP, Key::page_up},
    {SDLK_PAGEDOWN, Key::page_down}, {SDLK_LSHIFT, Key::shift},  {SDLK_RSHIFT, Key::shift},
    {SDLK_LCTRL, Key::control},      {SDLK_RCTRL, Key::control}, {SDLK_LALT, Key::alt},
};

Key key_of(SDL_Keycode code)
{
    // Letters come in as lower-case codes and go out as capitals: SDLK_c is two past SDLK_a, so it
    // becomes 'C'.
    if (code >= SDLK_a && code <= SDLK_z) return Key{'A' + code - SDLK_a};
    if (code >= SDLK_0 && code <= SDLK_9) return Key{code};
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key{static_cast<int>(Key::f1) + code - SDLK_F1};
    for (const auto& [named, key] : named_keys)
        if (named == code) return key;
    return Key::none;
}

InputEvent key_event(const SDL_KeyboardEvent& event)
{
    const Key key = key_of(event.keysym.sym);
    // Releases are settled before the paste check, so Ctrl+V gives a paste on the way down but an
    // ordinary release of V on the way up.
    if (event.type == SDL_KEYUP) return {.kind = Kind::key_release, .key = key};
    if (key == Key{'V'} && (event.keysym.mod & KMOD_CTRL)) return {.kind = Kind::paste};
    return {.kind = event.repeat ? Kind::key_repeat : Kind::key_press, .key = key};
}

/// After these the window shows nothing reliable until the next present.
bool loses_picture(std::uint8_t window_event)
{
    switch (window_event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return true;
    default: return false;
    }
}

} // namespace

std::optional<int> SdlInput::touch_of(std::int64_t finger, Kind kind)
{
    auto slot = std::ranges::find(fingers, std::optional(finger));
    // A finger that already holds a slot keeps it; only a press may claim an empty one.
    if (slot == fingers.end() && kind == Kind::press) slot = std::ranges::find(fingers, std::optional<std::int64_t>());
    // A press with all five slots taken, or a move or release of a finger without a slot, has no
    // number and its event is dropped.
    if (slot == fingers.end()) return std::nullopt;
    *slot = kind == Kind::release ? std::nullopt : std::optional(finger);
    // A release has emptied the slot by now, but its number still goes out with that last event.
    return static_cast<int>(slot - fingers.begin());
}

std::vector<InputEvent> SdlInput::poll(PixelBox picture, int window_width, int window_height)
{
    std::vector<InputEvent> events;
    const auto add_pointer = [&](Kind kind, int touch, double x, double y) {
        // With the picture at x 100 and 800 wide, a pointer at 500 gives 0.5. Positions beside the
        // picture fall below 0 or above 1.
        events.push_back({kind, touch, (x - picture.x) / picture.width, (y - picture.y) / picture.height});
    };
    const auto add_button = [&](Kind kind, const SDL_MouseButtonEvent& mouse) {
        if (mouse.button == SDL_BUTTON_LEFT) add_pointer(kind, 0, mouse.x, mouse.y);
    };
    const auto add_finger = [&](Kind kind, const SDL_TouchFingerEvent& finger) {
        // SDL reports fingers as fractions of the window, so they are scaled to the mouse's units
        // first.
        if (const auto touch = touch_of(finger.fingerId, kind))
            add_pointer(kind, *touch, finger.x * window_width, finger.y * window_height);
    };

    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
        case SDL_QUIT: events.push_back({.kind = Kind::quit}); break;
        case SDL_MOUSEMOTION: add_pointer(Kind::move, 0, event.motion.x, event.motion.y); break;
        case SDL_MOUSEBUTTONDOWN: add_button(Kind::press, event.button); break;
        case SDL_MOUSEBUTTONUP: add_button(Kind::release, event.button); break;
        case SDL_FINGERMOTION: add_finger(Kind::move, event.tfinger); break;
        case SDL_FINGERDOWN: add_finger(Kind::press, event.tfinger); break;
        case SDL_FINGERUP: add_finger(Kind::release, event.tfinger); break;
        case SDL_MOUSEWHEEL: events.push_back({.kind = Kind::wheel, .notches = event.wheel.y}); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: events.push_back(key_event(event.key)); break;
        case SDL_TEXTINPUT: events.push_back({.kind = Kind::text, .text = event.text.text}); break;
        case SDL_WINDOWEVENT: exposed |= loses_picture(event.window.event); break;
        }
    }
    return events;
}

} // namespace wb
