#pragma once

#include "runtime/object.hpp"

namespace wb {

/// The see-through copy of a building that is being moved. It follows the finger from cell to cell, and lifting the
/// finger over free ground confirms the move through the context box.
class obj_b_ghost : public Kind<obj_b_ghost> {
public:
    Sprite my_sprite;
    Sprite b_col_sprite;
    int my_level = 0; ///< The frame.
    int building_size = 1;
    Colour paint = colour::white;
    bool can_place = false;

private:
    void on_create() override;
    void on_destroy() override;
    void on_step() override;
    void on_draw_town() override;

    Colour tint = colour::white; ///< Of its footprint: red over ground that is taken.
    int wait = 3;                ///< Frames, so that the tap which chose "move" is not taken for a drop.
};

} // namespace wb
