/*
 * Turns a tap on an instance, or a text to type, into events pushed to the current game's input. A
 * tap maps the instance's bounds to interface coordinates, searches them for a point that is on
 * the screen and that the instance accepts, and sends its events there. Typing needs no instance
 * and pushes its events directly.
 */
#include "runtime/finger.hpp"

#include "runtime/engine/game.hpp"
#include "runtime/input.hpp"
#include "runtime/object.hpp"
#include "runtime/values.hpp"
#include "runtime/view.hpp"

#include <cctype>

namespace wb {

Rect screen_bounds(const Object& instance)
{
    const Rect box = instance.bounds();
    if (instance.view == View::interface) return box;
    const Vec2 first = town_to_interface({box.x, box.y});
    const Vec2 last = town_to_interface({box.right(), box.bottom()});
    // The size is the difference of the two converted corners, so it carries whatever scale the
    // conversion applies.
    return {first.x, first.y, last.x - first.x, last.y - first.y};
}

std::optional<Vec2> point_on(const Object& instance)
{
    // Up to 49 points are tried, a row at a time. A box at x 100, 200 wide, is tried at 200, 230,
    // 170, 260, 140, 290 and 110.
    constexpr double from_the_middle_out[] = {0.5, 0.65, 0.35, 0.8, 0.2, 0.95, 0.05};
    const Rect box = screen_bounds(instance);
    for (const double down : from_the_middle_out) {
        for (const double across : from_the_middle_out) {
            const Pointer finger{{box.x + box.width * across, box.y + box.height * down}};
            if (screen_area.contains(finger.position) && instance.contains(finger.in(instance.view)))
                return finger.position;
        }
    }
    return std::nullopt;
}

InputEvent pointer_event(InputEvent::Kind kind, Vec2 point, int touch)
{
    // Events carry fractions of the screen: half of screen_width becomes 0.5.
    return {kind, touch, point.x / screen_width, point.y / screen_height};
}

void tap_with_finger(Vec2 point)
{
    InputState& input = Game::current().input;
    // The input takes one change of a button a frame, so the release waits for the frame after the press.
    for (const InputEvent::Kind kind : {InputEvent::Kind::move, InputEvent::Kind::press, InputEvent::Kind::release})
        input.push(pointer_event(kind, point));
}

bool tap_with_finger(const Object& instance)
{
    const std::optional<Vec2> point = point_on(instance);
    if (point) tap_with_finger(*point);
    return point.has_value();
}

std::vector<InputEvent> typing_events(std::string_view character)
{
    // The character must not be empty, since front() needs a byte.
    const char first = to_upper(character).front();
    // The cast matters: isalnum is undefined for negative values, which bytes beyond ASCII may be.
    // A '?' gets Key::none, but its text is still sent.
    const bool has_key = first == ' ' || std::isalnum(static_cast<unsigned char>(first));
    const Key key = has_key ? Key{first} : Key::none;
    return {{.kind = InputEvent::Kind::key_press, .key = key},
            {.kind = InputEvent::Kind::text, .text = std::string(character)},
            {.kind = InputEvent::Kind::key_release, .key = key}};
}

void type_by_hand(std::string_view text)
{
    InputState& input = Game::current().input;
    for (const std::string& character : characters(text))
        for (InputEvent& event : typing_events(character)) input.push(std::move(event));
}

void press_key_by_hand(Key key)
{
    InputState& input = Game::current().input;
    input.push({.kind = InputEvent::Kind::key_press, .key = key});
    input.push({.kind = InputEvent::Kind::key_release, .key = key});
}

} // namespace wb
