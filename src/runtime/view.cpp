/*
 * Converts points between the screen and the part of the town that the camera shows.
 */
#include "runtime/view.hpp"

#include "runtime/engine/game.hpp"

namespace wb {

Rect& town_camera()
{
    return Game::current().camera;
}

Vec2 interface_to_town(Vec2 point)
{
    const Rect& camera = town_camera();
    // With a camera 2560 wide at x 100, screen x 640 becomes 100 + 640 * 2560 / 1280 = 1380.
    return {camera.x + point.x * camera.width / screen_width, camera.y + point.y * camera.height / screen_height};
}

Vec2 town_to_interface(Vec2 point)
{
    const Rect& camera = town_camera();
    return {(point.x - camera.x) * screen_width / camera.width, (point.y - camera.y) * screen_height / camera.height};
}

} // namespace wb
