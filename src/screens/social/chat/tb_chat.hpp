#pragma once

#include "runtime/object.hpp"
#include "ui/text_input/p_btn_text_box.hpp"

namespace wb {

/// A chat line, which a player who is banned from the chat cannot open. Only the newest stays.
class tb_chat : public Kind<tb_chat, p_btn_text_box> {
private:
    void on_create() override;
    void on_activated() override;
};

} // namespace wb
