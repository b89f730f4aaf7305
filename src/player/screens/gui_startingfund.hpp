#pragma once

#include "ui/dialogs/p_gui_user_confirm.hpp"

namespace wb {

/// Welcomes a new mayor with their starting cash. A tap anywhere pays it, and then the gameplay tutorial offers itself.
/// Open it with `scpGetUserConfirm<gui_startingfund>({})`.
class gui_startingfund : public Kind<gui_startingfund, p_gui_user_confirm> {
public:
    enum Event { tapped = 7 };

    std::string reward_amount;
    bool fund_added = false;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_global_release() override;
    void on_draw_interface() override;
    void add_buttons() override {}
    void draw_content() const override;

    void pay();
    void draw_reward() const;

    std::string title_text;
    int selected_id = 0; ///< The avatar.
    std::string mayor_name;
    std::string city_name;
    double flight = 0; ///< The reward's way to the player panel, from 0 to 1.
    double reward_alpha = 1;
};

} // namespace wb
