/*
 * Arranges the buttons of a confirm dialog and draws its panel, picture and text. The base class
 * makes the buttons first; they are then moved, and those it did not make are skipped.
 */
#include "server/warnings/gui_poor_internet_warning.hpp"

#include "art/connection.hpp"
#include "core/globals.hpp"
#include "ui/buttons/btn_never_show.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

// Round the dialog's centre.
constexpr Rect panel{-390, -216.5, 780, 560};
constexpr double picture_y = -59.5;
constexpr double body_top = 56;
constexpr double body_width = 660;
constexpr double body_height = 150;
constexpr double body_height_above_box = 88;
constexpr Vec2 box_offset{-267, 176};
constexpr double box_label_width = 490;
constexpr Vec2 button_offset{221, 270};

} // namespace

void gui_poor_internet_warning::add_buttons()
{
    Super::add_buttons();
    // An acknowledge dialog has its button in the middle; otherwise the two stand 221 to either
    // side.
    const double spread = isAcknowledge ? 0 : button_offset.x;
    if (btn_yes) btn_yes->move_to({x - spread, y + button_offset.y});
    if (btn_no) btn_no->move_to({x + spread, y + button_offset.y});
    if (!cb_not_again) return;
    cb_not_again->move_to(position() + box_offset);
    cb_not_again->label_w = box_label_width;
}

void gui_poor_internet_warning::draw_content() const
{
    draw_titled_panel(panel, title);
    draw_sprite(spr::connection_poor, 0, picture_y);
    // The box sits at 176. Text of full height would reach 56 + 150 = 206, while the shorter one
    // ends at 144.
    const double height = never_show_again ? body_height_above_box : body_height;
    draw_paragraph({-body_width / 2, body_top, body_width, height}, body, {.size = 30});
}

NeverShowAgain never_show_latency_warning()
{
    return {.keep = [](bool ticked) { global().high_latency_warning = !ticked; }};
}

} // namespace wb
