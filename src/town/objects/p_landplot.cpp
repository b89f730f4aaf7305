/*
 * Adapts the shared building code to land for sale. The plot picks a random growth when it reads
 * its catalogue data, removes itself if a building already stands on its land, and draws that
 * growth in place of a building. The catalogue has to be read before place_on_grid, because the
 * overlap test needs building_size.
 */
#include "town/objects/p_landplot.hpp"

#include "art/town.hpp"
#include "runtime/random.hpp"
#include "town/images.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr int small_plot_looks = 3;
constexpr int large_plot_looks = 2;

/// The footprint as a rectangle of cells.
Rect cells_of(const p_building& object)
{
    // The first cell has to be the one with the lowest i and j, since the rectangle extends from
    // it by the size both ways.
    const std::vector<CellIndex> cells = footprint(object.root_cell, object.building_size);
    if (cells.empty()) return {};
    const auto size = static_cast<double>(object.building_size);
    return {static_cast<double>(cells.front().i), static_cast<double>(cells.front().j), size, size};
}

} // namespace

void p_landplot::on_create()
{
    Super::on_create();
    is_landplot = true;
}

std::vector<Sprite> p_landplot::looks(int object_id)
{
    const bool small = object_id == small_plot_id;
    std::vector<Sprite> growths;
    // A small plot gets kipple_sm_0 to kipple_sm_2, a large one kipple_lg_0 or kipple_lg_1.
    for (int look = 0; look < (small ? small_plot_looks : large_plot_looks); ++look)
        growths.push_back(town_image((small ? "kipple_sm_" : "kipple_lg_") + std::to_string(look)));
    return growths;
}

void p_landplot::read_catalogue()
{
    Super::read_catalogue();
    const std::vector<Sprite> growths = looks(object_id);
    spr_kipple = growths[random_int(0, static_cast<int>(growths.size()) - 1)];
}

void p_landplot::place_on_grid()
{
    // Checked before the base class takes the cells, so that a covered plot never claims the
    // building's.
    if (lies_under_building()) return destroy();
    Super::place_on_grid();
}

bool p_landplot::lies_under_building() const
{
    const Rect own = cells_of(*this);
    // Compares root cells, not cell_indexes, so a building that has yet to take its cells counts
    // too.
    return std::ranges::any_of(all<p_building>(), [&](const p_building* other) {
        return !other->is_landplot && cells_of(*other).overlaps(own);
    });
}

void p_landplot::draw_look() const
{
    if (build_time > 0 && building_level == 0) {
        draw_town_image(effect_sprite_index, position());
    } else {
        draw_town_image(spr_kipple, position(), {.alpha = image_alpha});
    }
    draw_hit_area();
}

void p_landplot::draw_selected() const
{
    draw_marker(spr::ui_bld_select_blue_back, 0, false);
    draw_look();
    draw_marker(spr::ui_bld_select_blue_front, 0, false);
}

} // namespace wb
