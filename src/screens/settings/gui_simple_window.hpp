#pragma once

#include "ui/panels/p_modal_gui.hpp"

#include <vector>

namespace wb {

class btn_parent;

/// On a PC: the microphone that the game records from and the voice that it speaks with offline, as the platform
/// has them. A pick holds for the rest of the run; neither is saved.
class gui_simple_window : public Kind<gui_simple_window, p_modal_gui> {
public:
    enum Event { open_or_close = 0, build = 1, mark = 2, pick_device = 3, pick_voice = 4 };

    static constexpr int rows_shown = 4;
    int first_voice = 0; ///< The voice row at the top of its column.

private:
    void on_create() override;
    void on_back() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_wheel(int notches_up) override;
    void on_draw_interface() override;

    void build_columns();
    void place_voices();
    void mark_choices();

    std::vector<Ref<btn_parent>> devices;
    std::vector<Ref<btn_parent>> voices;
};

} // namespace wb
