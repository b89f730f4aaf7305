#pragma once

#include "screens/tutorial/fwd.hpp"
#include "screens/tutorial/guides/dialog_record.hpp"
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

// The topic game's own: each moves its window's steps straight on, whoever made it.

/// Zar's "next" under the model reply: every guide stops, and the statements come.
class btn_chatter_force_next : public Kind<btn_chatter_force_next, p_managed_chatter_btn> {
private:
    void on_create() override;
    void on_dispatch() override;
};

/// "Play" before the free speech, with or without the tip.
class btn_chatter_force_play : public Kind<btn_chatter_force_play, p_managed_chatter_btn> {
private:
    void on_create() override;
    void on_dispatch() override;
};

/// The tip before the free speech. Its label hangs under the picture.
class btn_chatter_help : public Kind<btn_chatter_help, p_managed_chatter_btn> {
private:
    void on_create() override;
    void on_dispatch() override;
    void draw_content() const override;
};

/// Makes the button that a line brings, at the place given; none for `ChatterButton::none`.
void make_chatter_button(ChatterButton button, Vec2 place, int layer);

} // namespace wb
