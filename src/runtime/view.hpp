#pragma once

#include "runtime/geometry.hpp"

namespace wb {

/// The two pictures a frame is made of: the town through its camera, then the interface over it.
enum class View { town = 0, interface = 1 };

inline constexpr double screen_width = 1280;
inline constexpr double screen_height = 720;
inline constexpr Rect screen_area{0, 0, screen_width, screen_height};
inline constexpr Vec2 screen_centre = screen_area.centre();

/// The part of the town that fills the screen; 2560 x 1440 at the origin until someone moves it.
Rect& town_camera();

Vec2 interface_to_town(Vec2 point);
Vec2 town_to_interface(Vec2 point);

} // namespace wb
