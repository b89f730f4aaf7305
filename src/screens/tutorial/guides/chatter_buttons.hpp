#pragma once

#include "screens/tutorial/fwd.hpp"
#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// The parent of the buttons that go with a guide's line. They are dismissed when a guide moves on or is reset.
class p_managed_chatter_btn : public Kind<p_managed_chatter_btn, btn_parent> {
public:
    bool self_destruct = true; ///< It dismisses itself after its tap.

protected:
    void on_create() override;
    void on_dispatch() override;
};

class btn_chatter_next : public Kind<btn_chatter_next, p_managed_chatter_btn> {
private:
    void on_create() override;
};

class btn_chatter_play : public Kind<btn_chatter_play, p_managed_chatter_btn> {
private:
    void on_create() override;
};

class btn_chatter_ready : public Kind<btn_chatter_ready, p_managed_chatter_btn> {
private:
    void on_create() override;
};

// Commands for a dialog's line.

/// Tells the guide's callback that the dialog has come this far; the close then tells nobody.
void scp_chat_command_advance(p_girl& guide);

/// Makes the topic game's play button.
void scp_chat_command_spawn_play(p_girl& guide);

} // namespace wb
