#pragma once

#include "runtime/object.hpp"
#include "town/fwd.hpp"
#include "town/grid.hpp"

#include <vector>

namespace wb {

/// What a card sells, before the price rule.
struct Offer {
    int item_id = -1;
    int building_size = 1;
    int my_level = 0; ///< The job that builds it.
    int my_category = 3;
    int base_cash = 0;
    int cost_star = 0;
    int base_build_time = 0;
};

/// A see-through building or decoration that stands for a purchase. While active it follows the finger; once placed it
/// is paid for and holds its cells, until its menu builds it or it is removed and refunded.
class p_ghost : public Kind<p_ghost>, public Offer, public GridOccupant {
public:
    int price = 0; ///< This and the time are fixed when the ghost is made.
    int build_time = 0;
    bool active = true;
    bool built = false;
    CellIndex root_cell;

    /// Puts the real object in its place, under construction.
    virtual Ref<p_building> build();

    int occupied_size() const override { return active ? 0 : building_size; }

protected:
    void on_create() override;
    void on_destroy() override;
    void on_draw_town() override;

    virtual void refund() = 0;

    /// Snaps to the cell under the pointer; true when the footprint there is free.
    bool follow_pointer();

    /// Takes its cells where it stands. Paying is the child's business.
    void settle();
};

void scp_create_new_ghost(const Type& kind, const Offer& offer);
std::vector<p_ghost*> placed_ghosts();

/// The one that follows the finger, if any.
Ref<p_ghost> active_ghost();
void destroy_active_ghost();

/// Tells the learner that the cash or the stars do not suffice.
void refuse_purchase(const Callback& acknowledged = {});

/// The outline of a footprint, with arrows round it while it can be moved.
void draw_footprint(Vec2 position, int size, bool with_arrows, Colour tint = colour::white);
inline constexpr double ghost_alpha = 0.6;

} // namespace wb
