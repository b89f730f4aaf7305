#pragma once

#include "drive/driver.hpp"
#include "runtime/geometry.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <string>
#include <vector>

namespace wb {

/// The interface view, whose edges nothing on it may cross.
inline constexpr Rect interface_view{0, 0, 1280, 720};

/// The darker lower lip and shadow of a panel, under its face.
inline constexpr double panel_lip = 12;

/// Whether a box lies inside another with at least `margin` to spare on every side.
constexpr bool within(Rect inner, Rect outer, double margin = 0)
{
    return inner.x - margin >= outer.x && inner.right() + margin <= outer.right() && inner.y - margin >= outer.y &&
           inner.bottom() + margin <= outer.bottom();
}

/// The face of a panel drawn over `area`, without its lip.
constexpr Rect face_of(Rect area)
{
    return {area.x, area.y, area.width, area.height - panel_lip};
}

/// The visible buttons that cross the interface's edges or come within `margin` of them, by type.
inline std::vector<std::string> buttons_off_the_screen(Driver& drive, double margin = 4)
{
    drive.game();
    std::vector<std::string> off;
    for (btn_parent* button : all<btn_parent>())
        if (button->visible && !within(drive.box(*button), interface_view, margin))
            off.emplace_back(button->type().name);
    return off;
}

} // namespace wb
