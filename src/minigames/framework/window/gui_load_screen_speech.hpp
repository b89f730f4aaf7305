#pragma once

#include "ui/panels/p_modal_gui.hpp"

namespace wb {

class btn_never_show;

/// Tips for the speaking games. It goes after a while, or at a tap beside its tick box, and then tells its creator.
class gui_load_screen_speech : public Kind<gui_load_screen_speech, p_modal_gui> {
public:
    enum Event { open_or_close = 0, box_toggled = 3 };

    Target _parent;
    int _parent_event = no_event;
    bool hear_only = false;
    bool mic_only = false;
    Ref<btn_never_show> cb_not_again;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_global_release() override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void finish();

    bool was_toggled = false;
};

} // namespace wb
