#pragma once

#include "ui/panels/p_modal_gui.hpp"

namespace wb {

class btn_parent;
class p_btn_text_box;

/// Where a parent chooses the device's PIN and gives the recovery answer, her own birth date; she must be an adult.
/// Only their digests are stored, and the boxes always start empty. Saved or not, the parental settings come back.
class gui_parental_security : public Kind<gui_parental_security, p_modal_gui> {
public:
    enum Event { open_or_close = 0, check_date = 13, confirm = 14, check_pin = 15 };

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_closing() override;
    void on_step() override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void check_new_pin();
    void check_birthday();
    void save();
    void tell(std::string_view body) const;

    bool error = false;            ///< One of this confirm's checks failed.
    std::int64_t dialog_seen = -2; ///< The last frame with a dialog over it, whose back key is not ours.
    bool saved = false;
    Ref<p_btn_text_box> new_pin;
    Ref<p_btn_text_box> confirmation;
    Ref<p_btn_text_box> tb_days;
    Ref<p_btn_text_box> tb_months;
    Ref<p_btn_text_box> tb_years;
};

} // namespace wb
