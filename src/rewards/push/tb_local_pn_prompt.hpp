#pragma once

#include "ui/text_input/p_btn_text_box.hpp"

namespace wb {

/// One of the three developers' prompts for a local test notification: the delay, the title, the message. It opens
/// the keyboard at once, and hands what was typed to the push receiver when return is pressed.
class tb_local_pn_prompt : public Kind<tb_local_pn_prompt, p_btn_text_box> {
public:
    int prompt = 0; ///< 0 the delay in seconds, 1 the title, 2 the message.

    /// Shows the prompt's question and opens the keyboard.
    void ask();

private:
    void on_activated() override;
    void on_return() override;
    void on_keyboard_closed() override;
};

} // namespace wb
