#pragma once

#include "rewards/achievements/definitions.hpp"
#include "ui/lists/ui_scroller.hpp"

namespace wb {

/// Every achievement in a scrolling grid, with the details of the selected one above it. It is a tab of other screens:
/// the host creates it on its elements layer and destroys it. It fills the screen below 150.
class gui_ach_new : public Kind<gui_ach_new> {
public:
    int select = 1; ///< The selected achievement's number.

    /// Where an achievement's cell is on screen now.
    Vec2 cell_position(int number) const;

private:
    /// As things stood when the list opened.
    struct Cell {
        Achievement achievement;
        Sprite icon;
        double progress = 0;
        std::int64_t reached_at = 0;

        bool is_locked() const { return progress < achievement.goal; }
    };

    void on_create() override;
    void on_destroy() override;
    void on_global_release() override;
    void on_draw_interface() override;

    void draw_cell(const Cell& cell) const;
    void draw_details(const Cell& cell) const;

    std::vector<Cell> cells;
    Sprite locked_image;
    Ref<ui_scroller> scroller;
};

} // namespace wb
