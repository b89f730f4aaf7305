#pragma once

#include "ui/panels/p_modal_gui.hpp"

namespace wb {

/// The hidden panel for moving the learner's CEFR level and sub-level by hand, and for the minigame lock. It is
/// reached only while the super code is on, from the default row's red button, and the row waits while it is open.
class _super_code : public Kind<_super_code, p_modal_gui> {
public:
    enum Event { leave = 1 };

    int _cefr_level = 1;
    int _cefr_sublevel = 1;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_back() override;
    void on_draw_interface() override;
};

} // namespace wb
