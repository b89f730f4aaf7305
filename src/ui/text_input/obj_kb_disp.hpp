#pragma once

#include "ui/buttons/btn_parent.hpp"

#include <string>

namespace wb {

/// The typed-text overlay: dims the interface and shows the keyboard's text near the top, where no keyboard covers
/// it. While one exists the keyboard counts as in use.
class obj_kb_disp : public Kind<obj_kb_disp> {
public:
    enum Event { close = 0 };

    std::string s_text; ///< The title.
    bool is_pass = false;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    std::string txt;
    bool is_closing = false;
};

/// Empty when two overlays exist already.
Ref<obj_kb_disp> open_typed_text_overlay();

/// Fades every overlay out. True when a text box had one open.
bool close_typed_text_overlay();

/// One star for each character.
std::string stars_for(std::string_view password);

/// A phone's button that hides the keyboard or brings it back, and leaves when the keyboard has gone.
class btn_kb_override : public Kind<btn_kb_override, btn_parent> {
private:
    void on_create() override;
    void on_step() override;
    void on_dispatch() override;
};

} // namespace wb
