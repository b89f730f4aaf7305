/*
 * Finds where a press, hold or release fell within an area, counts the pages of a list and places
 * the items of a grid.
 */
#include "ui/panels/layout.hpp"

#include "runtime/input.hpp"

namespace wb {

std::optional<Vec2> scp_touch_detection(Rect area, Touch touch)
{
    const Pointer& finger = pointer();
    const bool happens = touch == Touch::pressed ? finger.pressed
                         : touch == Touch::held  ? finger.down
                                                 : finger.released;
    if (!happens || !area.contains(finger.position)) return {};
    return finger.position;
}

int page_count(int items, int page_size)
{
    // Rounds up: 13 items at 6 a page give 18 / 6 = 3.
    return page_size < 1 ? 1 : std::max(1, (items + page_size - 1) / page_size);
}

Vec2 grid_position(Vec2 start, Vec2 step, int per_row, int index)
{
    constexpr double top_margin = 40;
    per_row = std::max(1, per_row);
    const int row = index / per_row;
    // Counted from 0, item 7 at 3 a row lies in row 2, column 1.
    return {start.x + step.x * (index % per_row), start.y + step.y * row + top_margin};
}

} // namespace wb
