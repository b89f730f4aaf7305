#pragma once

#include "ui/buttons/btn_parent.hpp"
#include "ui/text_input/p_btn_text_box.hpp"

namespace wb {

/// A password, shown as stars.
class tb_password : public Kind<tb_password, p_btn_text_box> {
private:
    void on_create() override;
};

/// The repeated password. Only the newest stays.
class tb_password_2 : public Kind<tb_password_2, p_btn_text_box> {
private:
    void on_create() override;
};

/// An e-mail address or a code: no blanks. Only the newest stays.
class tb_player_name : public Kind<tb_player_name, p_btn_text_box> {
private:
    void on_create() override;
};

/// The town's name. In the town it starts with the present one. Only the newest stays.
class tb_player_city : public Kind<tb_player_city, p_btn_text_box> {
private:
    void on_create() override;
};

/// The mayor's name. In the town it starts with the present one. Only the newest stays.
class tb_player_chat : public Kind<tb_player_chat, p_btn_text_box> {
private:
    void on_create() override;
};

/// Any short text. Only the newest stays.
class tb_normal_input : public Kind<tb_normal_input, p_btn_text_box> {
private:
    void on_create() override;
};

/// The parent of the boxes that take digits only.
class p_digit_box : public Kind<p_digit_box, p_btn_text_box> {
public:
    Target parent_;
    int parent_user_event = no_event; ///< Runs when the keyboard closes.

protected:
    void on_create() override;
    void on_keyboard_closed() override;
};

/// A number, such as a day or a year.
class tb_numbers_only : public Kind<tb_numbers_only, p_digit_box> {
private:
    void on_create() override;
};

/// The parents' PIN, shown as stars.
class tb_enter_pin : public Kind<tb_enter_pin, p_digit_box> {
private:
    void on_create() override;
};

/// A box without the overlay, with a clear button beside it.
class tb_game_input : public Kind<tb_game_input, p_btn_text_box> {
public:
    Ref<btn_parent> btn_c;

private:
    void on_create() override;
    void on_destroy() override;
};

/// Empties the box that is its parent.
class btn_txtbox_clear : public Kind<btn_txtbox_clear, btn_parent> {
private:
    void on_create() override;
    void on_dispatch() override;
};

} // namespace wb
