#pragma once

#include "runtime/object.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_window.hpp"

#include <string>

namespace wb {

/// Brings an account that the server has onto this device: the learner types its e-mail and password, and the login
/// controller signs in. After a wrong password the controller opens it again with the e-mail that was tried.
class gui_login_existing : public Kind<gui_login_existing, p_window> {
public:
    enum Event { build_boxes = 1, build_buttons = 2, link_pressed = 3, cancel = 11, sign_in = 12, leave = 14 };
    enum Action { forgot = 0, help = 1 };

    bool login_existing = true;
    std::string entered_mail;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_key_release(Key key) override;
    void on_closing() override;
    void on_draw_interface() override;

    void add_boxes();
    void add_buttons();
    void sign_in_by_email();
    void give_up();
    void follow_link() const;
    void show_error(std::string_view body) const;

    bool nuke = false;
    Ref<p_btn_text_box> t_pname;
    Ref<p_btn_text_box> t_ppass;
    std::int64_t dialog_seen = -2; ///< The last frame with a dialog over it, whose back key is not ours.
    Ref<btn_parent> b_cancel;
    Ref<btn_parent> b_login;
};

} // namespace wb
