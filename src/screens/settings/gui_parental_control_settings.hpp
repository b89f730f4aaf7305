#pragma once

#include "screens/settings/parental_state.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {

class btn_checkbox;
class btn_parent;
class p_btn_text_box;

/// Where a parent sets, for the account shown, the child's gender and birth date, whether chat is allowed and whether
/// these settings are locked behind the PIN; and sets or changes the PIN itself. A refused entry or a file that could
/// not be written is told, and nothing is kept that the parent did not confirm.
class gui_parental_control_settings : public Kind<gui_parental_control_settings, p_modal_gui> {
public:
    enum Event { open_or_close = 0, open_terms = 2, confirm = 13, pin_button = 14, check_date = 15 };

    bool pin_set = false;

    /// The five values, in the controls.
    void scp_load_parental_settings(const ParentalSettings& settings);
    /// What the controls show now.
    ParentalSettings scp_parental_control_prepare_settings_for_saving() const;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_closing() override;
    void on_step() override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    bool birthday_is_good();
    void open_pin_screen();
    void save();

    ParentalSettings shown; ///< What the controls are to show when they are made.
    bool error = false;
    std::int64_t dialog_seen = -2; ///< The last frame with a dialog over it, whose back key is not ours.
    Ref<btn_checkbox> cb_male;
    Ref<btn_checkbox> cb_female;
    Ref<btn_checkbox> cb_others;
    Ref<btn_checkbox> cb_chat_on;
    Ref<btn_checkbox> cb_lock_account;
    Ref<p_btn_text_box> tb_days;
    Ref<p_btn_text_box> tb_months;
    Ref<p_btn_text_box> tb_years;
    Ref<btn_parent> pin_btn;
};

} // namespace wb
