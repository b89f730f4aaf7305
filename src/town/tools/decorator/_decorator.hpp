#pragma once

#include "town/cell.hpp"
#include "town/fwd.hpp"
#include "town/tools/p_town_menu.hpp"
#include "ui/panels/widgets.hpp"

#include <map>

namespace wb {

/// The decoration menu: trees and flowers on the right, roads on the left, and erasing. A finger that is down lays
/// or erases on every cell it passes.
class _decorator : public Kind<_decorator, p_town_menu> {
public:
    enum Event {
        erase_mode = 2,
        place_mode = 3,
        expand_roads = 5,
        collapse_roads = 6,
        go_back = 7,
        finish_erasing = 9,
        erase_tapped = 10,
        place_tapped = 11,
    };

    bool build_mode = true; ///< False while erasing.
    bool use_smart_road_placement = true;
    std::vector<Ref<p_building>> decorations_for_erasing;
    Ref<btn_parent> erase_button;
    Ref<btn_parent> home_button;
    Ref<btn_parent> place_button;
    Ref<btn_parent> road_panel_button; ///< Expands or collapses the road panel.

    /// Gives a built road another shape, which a cancel takes back.
    void reshape_road(p_building& road, int new_id);

private:
    void on_user_event(int event) override;
    void on_step() override;
    void on_draw_interface() override;

    bool panels_contain(Vec2 point) const override;
    void discard_changes() override;
    void put_panels_away() override;

    void open();
    void close();
    void set_mode(bool placing);
    void erase_on(CellIndex index);
    void mark_for_erasing(p_building& object);
    void end_erasing(bool erase);

    void add_bottom_bar();
    void add_decoration_cards();
    void add_road_cards();
    void add_smart_road_button(bool select);
    void add_road_panel_button(Vec2 place, int event, const Sprite& glyph);
    void slide_road_panel(bool expand);
    void select_default_decoration();
    Rect decoration_panel() const;
    Rect road_panel() const;
    Rect road_banner() const;

    bool go_back_to_builder = false;
    CellIndex touched_cell;                  ///< Under the finger in the last frame.
    std::map<InstanceId, int> shapes_before; ///< Of the built roads that ghosts have reshaped.
    std::string road_tiles_string;
    double roads_expanded = 0;
    DelayedCall arrival;
    DelayedCall roads_arrival;
    Widgets widgets;
    Widgets road_widgets;
};

} // namespace wb
