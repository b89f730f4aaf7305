#pragma once

#include "town/objects/p_building.hpp"

namespace wb {

/// Wild land for sale. Buying it is its one job, at whose end it goes and leaves its cells free.
class p_landplot : public Kind<p_landplot, p_building> {
public:
    Sprite spr_kipple; ///< What grows on it; picked anew at every load.

    /// What may grow on a plot of that kind, one picked at random.
    static std::vector<Sprite> looks(int object_id);

    /// Only what grows on it: the town layer lays its ground, `sprite_index`, under everything else.
    void draw_look() const override;

private:
    void on_create() override;
    void read_catalogue() override;
    void place_on_grid() override;
    void draw_selected() const override;

    bool lies_under_building() const;
};

} // namespace wb
