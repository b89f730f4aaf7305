#pragma once

#include "ui/panels/p_modal_gui.hpp"

#include <optional>
#include <string>

namespace wb {

/// Shows one push message and, once confirmed, grants what the game configuration names for it under
/// root.R1.Push_Rewards: reward cards, a timed buff, or a screen through a context action.
class gui_push_rewards : public Kind<gui_push_rewards, p_modal_gui> {
public:
    enum Event { open_or_close = 0, confirm = 1 };

    std::string reward_key;                  ///< The push message's type; set by the receiver.
    std::optional<std::string> payload_data; ///< Its details, as JSON text.
    std::string reward_type;
    std::string reward_value;
    std::string title;
    std::string body;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void read_reward();
    void grant();
    void run_action();
};

} // namespace wb
