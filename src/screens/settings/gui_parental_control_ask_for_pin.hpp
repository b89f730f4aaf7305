#pragma once

#include "ui/panels/p_modal_gui.hpp"

namespace wb {

class btn_parent;
class p_btn_text_box;

/// Asks for the parents' four-digit PIN before the parental settings or a new PIN. Three wrong PINs in a row offer
/// the recovery question, the parent's birth date. The count of wrong tries is the device's, so closing the panel or
/// the game does not start it again, and each full round of wrong tries makes the next one wait longer.
class gui_parental_control_ask_for_pin : public Kind<gui_parental_control_ask_for_pin, p_modal_gui> {
public:
    enum Event { open_or_close = 0, accept_again = 12, confirm = 15 };

    bool go_to_security = false; ///< It guards the PIN setup rather than the parental settings.
    int tries = 3;               ///< PINs left in this round; 0 in recovery.
    bool clickable = true;
    bool pin_ok = false;
    bool resetting_pin = false;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void check();
    void check_pin();
    void check_answer();
    void show_recovery();
    void refuse(std::string_view title, std::string body);
    void tell_wait(std::int64_t seconds);
    void hand_over() const;

    Ref<p_btn_text_box> pww;
    Ref<p_btn_text_box> tb_days;
    Ref<p_btn_text_box> tb_months;
    Ref<p_btn_text_box> tb_years;
    Ref<btn_parent> confirm_btn;
};

} // namespace wb
