/*
 * Declares one class for each button of a tapped object and of the modes. They differ mostly in
 * their design, but the separate types matter: other code finds, dismisses or moves buttons by
 * kind, as gui_context_tooltip does with confirm and cancel.
 */
#pragma once

#include "town/interaction/row/p_context_box_button.hpp"

// The buttons of a tapped town object and of the modes.
namespace wb {

class obj_context_info : public Kind<obj_context_info, p_context_box_button> {
    Design design() const override;
};

class obj_context_upgrade : public Kind<obj_context_upgrade, p_context_box_button> {
    Design design() const override;
};

// Stands for upgrade on a plot of land.
class obj_context_buy_plot : public Kind<obj_context_buy_plot, p_context_box_button> {
    Design design() const override;
};

class obj_context_speed : public Kind<obj_context_speed, p_context_box_button> {
    Design design() const override;
};

// Its action differs from that of obj_context_clean.
class obj_context_clean_all : public Kind<obj_context_clean_all, p_context_box_button> {
    Design design() const override;
};

class obj_context_move : public Kind<obj_context_move, p_context_box_button> {
    Design design() const override;
};

class obj_context_paint : public Kind<obj_context_paint, p_context_box_button> {
    Design design() const override;
};

/// Painting as a prank.
class obj_context_spray : public Kind<obj_context_spray, p_context_box_button> {
    Design design() const override;
};

class obj_context_graff : public Kind<obj_context_graff, p_context_box_button> {
    Design design() const override;
};

class obj_context_fruit : public Kind<obj_context_fruit, p_context_box_button> {
    Design design() const override;
};

class obj_context_clean : public Kind<obj_context_clean, p_context_box_button> {
    Design design() const override;
};

/// Takes no taps during the tutorial.
class obj_context_cancel : public Kind<obj_context_cancel, p_context_box_button> {
    Design design() const override;
    void on_release() override;
};

// gui_context_tooltip dismisses it when a job is locked or too dear, or when a reward does not fit
// the building.
class obj_context_bm_confirm : public Kind<obj_context_bm_confirm, p_context_box_button> {
    Design design() const override;
};

// Slides to the middle of the screen when confirm is dismissed.
class obj_context_bm_cancel : public Kind<obj_context_bm_cancel, p_context_box_button> {
    Design design() const override;
};

// A kind of its own, so it does not slide when confirm goes; the back key still finds it.
class obj_context_reward_cancel : public Kind<obj_context_reward_cancel, p_context_box_button> {
    Design design() const override;
};

class obj_context_confirm_destroy : public Kind<obj_context_confirm_destroy, p_context_box_button> {
    Design design() const override;
};

// Leads back out of the question whether to demolish, with an action of its own and not the modes'
// cancel_mode.
class obj_context_cancel_destroy : public Kind<obj_context_cancel_destroy, p_context_box_button> {
    Design design() const override;
};

} // namespace wb
