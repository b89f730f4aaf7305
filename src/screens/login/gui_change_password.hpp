#pragma once

#include "runtime/object.hpp"
#include "runtime/values.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_window.hpp"

#include <string>

namespace wb {

/// Asks again for the password of an account whose stored password the server refused, and signs in with the one
/// typed; when that works, the device keeps its digest in place of the old one.
class gui_change_password : public Kind<gui_change_password, p_window> {
public:
    enum Event { build_box = 1, build_buttons = 2, cancel = 11, log_in = 12, leave = 14 };

    std::string welcome;            ///< The title.
    std::string enter_new_password; ///< The prompt; an opener may put another text in.

    // Whose password it asks for: the account of the refused sign-in, noted before the login controller forgets it.
    UserId account_uid = 0;
    std::string account_email;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_key_release(Key key) override;
    void on_closing() override;
    void on_draw_interface() override;

    void build_password_box();
    void add_buttons();
    void sign_in_again();
    void give_up();

    Ref<p_btn_text_box> t_ppass;
    std::int64_t dialog_seen = -2; ///< The last frame with a dialog over it, whose back key is not ours.
    Ref<btn_parent> b_login;
    Ref<btn_parent> b_cancel;
};

} // namespace wb
