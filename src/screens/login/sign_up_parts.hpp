#pragma once

#include "runtime/geometry.hpp"
#include "runtime/ref.hpp"
#include "runtime/sprite.hpp"
#include "ui/fwd.hpp"

#include <span>
#include <string_view>

// What the panels that make an account have in common: the row of choices at their foot, and the e-mail account's
// three boxes under their captions.
namespace wb {

class Object;
class Widgets;

/// One button of a panel's row of choices.
struct PanelChoice {
    bool shown = true;
    int event = 0;
    std::string_view label; ///< A text key; empty for a button that is only its icon.
    int tone = 0;
    Sprite icon;
};

/// The panels that a guide greets stand here, whoever opens them, and their face lies round that centre: in the room
/// that the guides leave between themselves, Zavu on the left and Dove on the right, low enough that a guide's line
/// passes over their title, and ending above the legal line at the foot of the front door.
inline constexpr Vec2 account_panel_place{680, 380};
inline constexpr Rect account_panel_area{-310, -140, 620, 430};

/// Where a row of choices lies: its centre this far below the panel's, and how wide it is; by default the foot of an
/// e-mail account panel.
struct ChoiceRow {
    double below = 244;
    double width = 580;
};

/// Adds the shown choices to the panel's `widgets`, side by side across the row, each as wide as its label wants. Gives
/// the button of `wanted` when it was shown.
Ref<btn_parent> add_choice_row(Object& panel, Widgets& widgets, std::span<const PanelChoice> choices,
                               ChoiceRow row = {}, int wanted = -1);

/// The e-mail address, the password and the password again, in empty boxes.
struct AccountBoxes {
    Ref<p_btn_text_box> pname; ///< The e-mail address.
    Ref<p_btn_text_box> pww;   ///< The password, shown as stars.
    Ref<p_btn_text_box> pwww;  ///< The password again.
};

/// Adds the three boxes to the panel's `widgets`, each under its caption.
AccountBoxes add_account_boxes(Object& panel, Widgets& widgets);

/// The face of an e-mail account panel with its title "create_unap", and the captions over the boxes, drawn in the
/// panel's own placement.
void draw_account_panel();

/// Where the title's ribbon of a panel of that face stands on the screen, as it moves with the panel.
Rect account_panel_title(const Object& panel, std::string_view title_key = "create_unap");

} // namespace wb
