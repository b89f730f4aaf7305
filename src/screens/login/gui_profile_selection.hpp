#pragma once

#include "data/localisation/localisation.hpp"
#include "runtime/object.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_window.hpp"

#include <optional>

namespace wb {

class btn_profile_select;

/// The list of the device's accounts, one tile each. Up to ten stand in a column that scrolls by rows; more make a
/// grid, whose "show more" opens pages of ten over the whole screen.
class gui_profile_selection : public Kind<gui_profile_selection, p_window>, public LanguageListener {
public:
    enum Event { build = 1, build_tiles = 2, act = 3, open_more_page = 5, leave_more_page = 6 };
    enum Action { add_profile = 0, show_more = 1, show_less = 2, previous_page = 3, next_page = 4 };

    int acc_count = 0;
    int acc_cur_disp_idx = 1; ///< The record in the first place of the page, or in the column's top row.
    bool show_more_page = false;

    /// Deletes the tile's record and closes the gap.
    void remove_account(btn_profile_select& tile);

    /// Whether a tile of the column lies wholly in the part of it that shows.
    static bool is_inside_band(Rect tile);

private:
    void on_create() override;
    void on_language_changed() override;
    void label_buttons();
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_closing() override;
    void on_step() override;
    void on_draw_interface() override;

    void build_list();
    void add_buttons();
    void run_action();
    void swap_view(Event arrival, double resting_y);
    void open_pages();
    void return_to_main_view();
    void turn_page(int direction);

    // The tiles.
    void replace_tiles();
    void add_missing_tiles();
    void dismiss_tiles(double slide = 0);
    void slide_tiles(Seconds delay, Seconds duration);
    Vec2 place_of(int index) const;
    int page_size() const;
    int acc_page() const;
    int acc_tot_page() const;

    // Scrolling the column.
    bool scrolls() const;
    void follow_touch();
    void scroll(int rows);
    void draw_scroll_bar() const;

    bool is_grid = false;
    bool arrived = false; ///< It has come down, and shows its tiles.
    bool is_empty = false;
    DelayedCall view_change; ///< Pending while the view or the page changes.
    DelayedCall scroll_lock;
    std::optional<double> touch_y;
    bool isDragged = false;

    Ref<btn_parent> btn_add_profile;
    Ref<btn_parent> btn_show_more;
};

} // namespace wb
