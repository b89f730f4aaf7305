#pragma once

#include "town/tools/gains.hpp"
#include "town/tools/p_store_card.hpp"

namespace wb {

/// A card of the build menu: one building at one level, with its costs or what locks it. It acts on the press, so that
/// the finger can drag the new ghost straight into the town. Its info button opens a bubble about the building.
class building_info : public Kind<building_info, p_store_card> {
public:
    enum Event { close_bubble = 12, toggle_bubble = 14 };

    bool subinfo_closed = true;
    Ref<btn_parent> subinfo_btn; ///< Opens the bubble, and closes it again.

    /// Where the open bubble stands on the interface: above its card, but clear of the cash and stars at the left edge
    /// and of the buttons at the right.
    Rect bubble_on_screen() const;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_spawn() override;
    void on_press() override;
    void on_release() override {}
    void on_dispatch() override;
    void on_draw_interface() override;
    void draw_content() const override;

    const Type& ghost_type() const override;
    void read_catalogue() override;

    void show_bubble(bool shown);
    void draw_costs() const;
    void draw_bubble() const;

    std::string building_jobs; ///< The label.
    std::string building_name;
    std::string building_desc;
    std::vector<Gain> gains;
    double bubble_scale = 0;
};

} // namespace wb
