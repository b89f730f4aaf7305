#pragma once

#include "town/tools/p_town_menu.hpp"
#include "ui/panels/widgets.hpp"

namespace wb {

/// The build menu: tabs, a page of building cards and its arrows. It reopens on the page it showed last.
class _builder : public Kind<_builder, p_town_menu> {
public:
    enum Event {
        ghost_erased = 1,
        show_tab = 5, ///< The one in `action_id`.
        next_page = 6,
        previous_page = 7,
        erase_on = 8,
        erase_off = 9,
        leave_for_decorator = 10,
        toggle_erasing = 11,
    };

    std::string current_category = "residences";
    int current_page = 1;
    bool erase_mode = false;
    Ref<btn_parent> erase_btn;

    /// Chooses the first page of a tab; the cards on show stay.
    void turn_to(int tab);

    /// Offers erasing and cancelling.
    void note_placement();

private:
    void on_user_event(int event) override;
    void on_draw_interface() override;

    bool panels_contain(Vec2 point) const override;
    Rect opaque_band() const override;
    void discard_changes() override;
    void put_panels_away() override;

    void open();
    void close();
    void choose_tab(int tab);
    void turn_page(int by);
    void switch_erasing();
    void stop_erasing();
    void check_last_ghost();

    void add_widgets();
    void add_tabs();
    void show_page();
    std::vector<std::string> page_entries(int page) const;
    Rect panel_area() const;

    int current_tab = 0;
    bool opening_decorator = false;
    DelayedCall arrival;
    DelayedCall rearming;
    Widgets widgets;
    Ref<btn_parent> left_arrow;
    Ref<btn_parent> right_arrow;
};

} // namespace wb
