#pragma once

#include "ui/buttons/btn_parent.hpp"
#include "ui/text_input/p_btn_text_box.hpp"

namespace wb {

/// The box for longer texts: it starts at the left, may wrap, takes round and square brackets and colons, and can
/// carry a find or send button at its right end.
class tb_text_left_aligned : public Kind<tb_text_left_aligned, p_btn_text_box> {
public:
    enum Event { add_find_button = 3, submit = 10 };

    bool allow_multiline = false;
    bool create_find_button = false; ///< Takes effect with add_find_button. The button runs the parent's event.
    Sprite find_btn_sprite;          ///< Its icon; a magnifying glass unless set.
    Ref<btn_parent> btn_find;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    bool refuses_tap() const override;
    void draw_content() const override;

    void add_button();
};

} // namespace wb
