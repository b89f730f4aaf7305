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

/// The labels of the visible buttons that report to `screen` and had to shrink below their own size to stay on the
/// face: such a label runs from one end of the face to the other.
inline std::vector<std::string> squeezed_labels(Driver& drive, const Object& screen)
{
    drive.game();
    std::vector<std::string> squeezed;
    for (btn_parent* button : all<btn_parent>())
        if (button->visible && button->draw_texts && !button->text.empty() && button->_target.includes(screen) &&
            button->fitted_text_size() < button->text_size - 0.01)
            squeezed.push_back(button->text);
    return squeezed;
}

} // namespace wb
