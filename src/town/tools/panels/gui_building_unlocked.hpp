#pragma once

#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <string>

namespace wb {

/// Presents the buildings and upgrades that have come within reach, one to a page. They all count as announced as
/// soon as it opens.
class gui_building_unlocked : public Kind<gui_building_unlocked, p_modal_gui> {
public:
    enum Event { add_buttons = 1, turn_page = 7 };
    enum Direction { next = 0, previous = 1 };

    std::vector<std::string> list_building; ///< Job keys.
    int building_index = 0;
    Ref<btn_parent> btn_prev;
    Ref<btn_parent> btn_next;
    Ref<btn_parent> b_yes;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_global_release() override;
    void on_closing() override;
    void on_draw_interface() override;

    void announce();
    void create_buttons();
    void update_arrows();
    void change_page(int by);
    void show_page(Seconds delay);
    void draw_page() const;

    int b_id = 0;
    int b_lvl = 0; ///< 0 for a new building.
    std::string b_name;
    bool loaded = false;     ///< A tap on the picture closes it.
    bool is_loading = false; ///< A page is coming or going.
    double page_alpha = 0;
    double revealed = 0; ///< Runs from 0 to 1 as the new picture lands.
};

} // namespace wb
