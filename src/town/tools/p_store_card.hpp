#pragma once

#include "town/catalogue.hpp"
#include "town/tools/p_ghost.hpp"
#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// A button that sells one kind of object. The creator sets `item_id`, and for a building its level and category.
/// At most one card is selected: the one whose ghosts the finger is placing.
class p_store_card : public Kind<p_store_card, btn_parent>, public Offer {
public:
    enum Event { refresh_price = 13, deselect = 15 };
    enum Alarm { set_up = 2 };

    bool selected = false;
    bool i_locked = false;
    std::string t_lock_text;
    std::string t_cost_cash; ///< This and the time follow the price rule.
    std::string t_cost_time;

    /// Replaces the ghost under the finger with a new one of this card.
    void arm_ghost() const;

protected:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;

    virtual const Type& ghost_type() const = 0;
    virtual void read_catalogue();

    void lock_by(const JobRecord& job);
    void select();
    void track_selection() const;
    void draw_card_face() const;
};

void deselect_store_cards();

/// Arms the next ghost of the selected card, if there is one.
void arm_selected_card();

} // namespace wb
