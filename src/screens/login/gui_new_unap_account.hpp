#pragma once

#include "runtime/object.hpp"
#include "screens/login/p_guest_registration.hpp"
#include "ui/fwd.hpp"

#include <string>

namespace wb {

/// An e-mail address and a password typed twice. Opened from the new profile it makes a new e-mail account through
/// the login controller; opened while the controller upgrades an account it registers the current guest instead, and
/// offers Facebook and Google beside the e-mail.
class gui_new_unap_account : public Kind<gui_new_unap_account, p_guest_registration> {
public:
    enum Event {
        build_widgets = 1,
        build_buttons = 2,
        create_account = 3,
        link_google = 11,
        cancel = 13,
        leave = 14,
        link_facebook = 15,
    };

    bool upgrade = false;      ///< Fixed at creation from the login controller's upgrade.
    bool login_google = false; ///< A Google sign-in began here; the back key waits for it.

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_closing() override;
    void on_draw_interface() override;

    void on_registered() override;
    void on_refused(std::string_view body) override;
    void on_handed_to_login() override;

    void add_buttons() override;
    void create_now();
    void make_with_login_controller();
    void sign_in_with_google();
    void sign_in_with_facebook();
    void give_up();
    void explain(std::string_view body);

    Ref<btn_parent> b_cancel;
    std::string email1;
    std::string pass1;
    bool i_curent_acc_online = false;
};

} // namespace wb
