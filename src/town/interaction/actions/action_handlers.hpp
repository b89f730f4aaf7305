#pragma once

#include "core/layers.hpp"
#include "runtime/object.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"

// What the openers of context actions share, in whichever folder they are.
namespace wb {

/// Ends a move with the building where it was.
void put_down_building(gui_context_box& box);

/// Where a window that slides in from the left is made.
inline constexpr Vec2 left_of_screen{-512, screen_centre.y};
/// Just in front of the guide characters.
inline constexpr int layer_over_guides = layer_girls - 2;

/// The screen of that type, made unless it is there. Empty when the game has no such screen.
template <class Screen>
Ref<> open_screen(Vec2 position = screen_centre, int layer = layer_gui_elements)
{
    if (!is_defined<Screen>()) return {};
    return create_instance_only_one<Screen>(position.x, position.y, layer);
}

/// Without a screen, nobody would bring the row back.
inline ActionEnd hand_over_to(Target screen)
{
    return screen.exists() ? ActionEnd::screen : ActionEnd::row;
}

/// The same for a panel that slides in when it is told to, after the row has gone.
inline ActionEnd slide_in(Ref<> panel, Seconds delay = Frames{11})
{
    constexpr int open_or_close = 0;
    if (panel) panel->event_after(delay, open_or_close);
    return hand_over_to(panel);
}

/// Says that this needs the network.
ActionEnd refuse_offline();

} // namespace wb
