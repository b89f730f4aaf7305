#pragma once

#include "drive/driver.hpp"
#include "runtime/geometry.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

/// The labels of the visible buttons that report to `screen` and come within `least` of an end of their face, as
/// a label that had to shrink to fit does: it runs from one end of the face to the other.
inline std::vector<std::string> crowded_labels(Driver& drive, const Object& screen, double least = 16)
{
    const auto labels = drive.labels();
    std::vector<std::string> crowded;
    for (btn_parent* button : all<btn_parent>()) {
        if (!button->visible || !button->draw_texts || button->text.empty() || !button->_target.includes(screen))
            continue;
        const Rect box = drive.box(*button);
        for (const Label& label : labels)
            if (label.text == button->text && within(label.area, box) &&
                std::min(label.area.x - box.x, box.right() - label.area.right()) < least)
                crowded.push_back(button->text);
    }
    return crowded;
}

/// The label on screen that begins with the text, nearest the height given.
inline std::optional<Label> label_near(Driver& drive, std::string_view start, double y)
{
    std::optional<Label> nearest;
    for (const Label& label : drive.labels())
        if (label.text.starts_with(start) &&
            (!nearest || std::abs(label.area.centre().y - y) < std::abs(nearest->area.centre().y - y)))
            nearest = label;
    return nearest;
}

/// A mayor's and a town's name in English and in scripts that stand high above their line or hang deep under it, as
/// Burmese, Telugu and Devanagari do: for rows that stack a name over another line.
struct NamesInAScript {
    const char* language;
    std::string mayor;
    std::string town;
};

inline const std::vector<NamesInAScript>& names_in_tall_scripts()
{
    static const std::vector<NamesInAScript> names{{"en", "Mayor Mia", "Sun Town"},
                                                   {"my", "မြို့တော်ဝန် 10", "မြို့ 5"},
                                                   {"te", "మేయర్ శ్రీ", "సూర్య పట్టణం"},
                                                   {"hi", "मेयर श्री", "सूर्य नगर"}};
    return names;
}

/// Each pair's upper label is on the screen and ends above its lower one.
inline void expect_each_above_the_other(Driver& drive, std::string_view language,
                                        const std::vector<std::pair<std::optional<Label>, std::optional<Label>>>& pairs)
{
    for (const auto& [upper, lower] : pairs) {
        if (!upper || !lower) {
            ADD_FAILURE() << "a label is missing in " << language << "\n" << drive.dump();
            continue;
        }
        EXPECT_LE(upper->area.bottom(), lower->area.y) << upper->text << " reaches into " << lower->text;
    }
}

} // namespace wb
