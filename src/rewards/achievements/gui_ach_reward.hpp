/*
 * Declares the popup that presents one achievement and remembers whether its cards were paid.
 */
#pragma once

#include "rewards/achievements/definitions.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {

/// Celebrates an achievement. Closing it deals the achievement's reward cards.
class gui_ach_reward : public Kind<gui_ach_reward, p_modal_gui> {
public:
    enum Event { open_or_close = 0, collect = 5 };

    // Empty until the button appears, which is how going back knows whether it may collect yet.
    Ref<> b_yes;

    void show(int number);

private:
    void on_create() override;
    void on_back() override;
    void on_destroy() override;
    void on_game_end() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_draw_interface() override;

    void close_and_pay();
    void keep_if_unpaid() const;

    Achievement achievement;
    Sprite ach_icon;
    // While false, losing the popup keeps the achievement collectable.
    bool is_paid = false;
    double icon_in = 0;
    double texts_in = 0;
};

} // namespace wb
