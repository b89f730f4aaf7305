#pragma once

#include "town/tools/p_store_card.hpp"

namespace wb {

/// A card of the decoration menu: a tree, a flower or one piece of road.
class btn_decorator_buildings : public Kind<btn_decorator_buildings, p_store_card> {
protected:
    void on_create() override;
    void on_dispatch() override;
    void draw_content() const override;

    const Type& ghost_type() const override;
    void read_catalogue() override;

    /// Selects it, unless it is locked or too dear.
    void choose(bool smart_roads);

private:
    bool is_affordable = true;
};

/// Lays roads that shape themselves to their neighbours.
class btn_smart_road_placement : public Kind<btn_smart_road_placement, btn_decorator_buildings> {
private:
    void on_create() override;
    void on_dispatch() override;
    void draw_content() const override;
};

/// A button of the menu's bottom bar, with its icon above its label.
class btn_template_decorator : public Kind<btn_template_decorator, btn_parent> {
private:
    void on_create() override;
    void draw_content() const override;
};

} // namespace wb
