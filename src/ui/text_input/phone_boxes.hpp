#pragma once

#include "ui/buttons/btn_parent.hpp"
#include "ui/text_input/p_btn_text_box.hpp"

namespace wb {

class ui_country_drop_list;

/// The parent of the two boxes that have an arrow to open the country list. The list lies in front of the screen's
/// other widgets, and reads the country table by itself.
class p_country_box : public Kind<p_country_box, p_btn_text_box> {
public:
    enum Event { toggle_list = 3 };

    Ref<btn_parent> btn_drop;
    Ref<ui_country_drop_list> drop_menu;

protected:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;

    /// A frame after creation, when the screen has set the box's size.
    virtual void set_up();
    void add_arrow();
};

/// The dial code, without its "+". A tap opens the country list rather than the keyboard. Only the newest stays.
class tb_country_phone_num : public Kind<tb_country_phone_num, p_country_box> {
public:
    static constexpr char plus_char = '+';

    bool drop_open = false; ///< Also for half a second after the list has closed.
    Ref<> btn_close;        ///< The screen's close button, which hides while the list is open.

    void on_list_toggled(bool open);

private:
    void on_create() override;
    void set_up() override;
    void on_activated() override;
    bool refuses_tap() const override;
    void draw_content() const override;
};

/// A country's name; return on a name of the table fills the dial-code box. Only the newest stays.
class tb_country_code : public Kind<tb_country_code, p_country_box> {
private:
    void on_create() override;
    void set_up() override;
    void on_text_changed() override;
    void on_return() override;
};

/// The national number: digits without a leading 0. Only the newest stays.
class tb_phone_number : public Kind<tb_phone_number, p_btn_text_box> {
private:
    void on_create() override;
    std::string filtered(std::string typed) const override;
};

/// The one-time code, four digits in four cells. Only the newest stays.
class tb_otp : public Kind<tb_otp, p_btn_text_box> {
private:
    void on_create() override;
    bool refuses_tap() const override;
    void draw_content() const override;
};

} // namespace wb
