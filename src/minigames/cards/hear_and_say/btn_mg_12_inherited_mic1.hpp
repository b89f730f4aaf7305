#pragma once

#include "ui/buttons/microphone_buttons.hpp"

namespace wb {

/// The microphone of hear-and-say. It rests only a second between tries, and is red while it listens.
class btn_mg_12_inherited_mic1 : public Kind<btn_mg_12_inherited_mic1, btn_complex_mic> {
public:
    enum Event { reset = 1 };

    bool disable = false;

    /// Shows its label for `reset_delay`, unless the next try begins before that.
    void reset_later();
    void keep_label() { pending_reset.cancel(); }

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_release() override;

    DelayedCall pending_reset;
};

} // namespace wb
