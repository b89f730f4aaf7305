#pragma once

#include "town/interaction/row/p_context_box_button.hpp"
#include "ui/text_input/text_boxes.hpp"

namespace wb {

/// The default row's door to the cheat grid, while the cheat mode is on.
class obj_context_debug : public Kind<obj_context_debug, p_context_box_button> {
    Design design() const override;
};

/// The default row's door to the super-code panel, while the super code is on.
class obj_context_super_code : public Kind<obj_context_super_code, p_context_box_button> {
    Design design() const override;
};

/// A button of the super-code panel: it hands its action to the context box.
class btn_super_code : public Kind<btn_super_code, btn_parent> {
    void on_dispatch() override;
};

/// One button of the cheat grid: its label over a plain face. A toggle's label names what a tap will do.
class obj_context_debug_action : public Kind<obj_context_debug_action, p_context_box_button> {
public:
    /// Takes the label of `action_id`.
    void label();

private:
    Design design() const override;
    void on_create() override;
    void draw_content() const override;
};

/// The grid's "Custom Level": digits typed on the keyboard, sent with action 124 when return is pressed. It goes with
/// the grid.
class obj_cheat_level_box : public Kind<obj_cheat_level_box, p_digit_box> {
private:
    void on_create() override;
    void on_step() override;
    void on_return() override;
};

/// Waits for the answer to "wipe the town?", and wipes it only on yes.
class obj_cheat_wipe : public Kind<obj_cheat_wipe> {
public:
    enum Event { wipe = 1, keep = 2 };

    bool with_player = false; ///< The player's level, purse and friends go too.

private:
    void on_user_event(int event) override;
};

/// Removes every building and starts the learner's town afresh, and with `with_player` her level, purse and friends.
void wipe_town(bool with_player);

} // namespace wb
