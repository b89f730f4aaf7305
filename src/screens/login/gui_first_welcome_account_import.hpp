#pragma once

#include "runtime/object.hpp"
#include "screens/login/p_first_welcome.hpp"

#include <string>

namespace wb {

/// Brings the account a learner has onto the device where she has just begun as a guest: by e-mail and password, by
/// Facebook or by Google. The login controller does the sign-in and tells the panel how it went.
class gui_first_welcome_account_import : public Kind<gui_first_welcome_account_import, p_first_welcome> {
public:
    enum Event {
        // open_or_close (0) ends the set: the panel opens by itself.
        to_register = 1,
        log_in_by_email = 2,
        account_not_found = 3,
        show_again = 4,
        log_in_with_facebook = 5,
        log_in_with_google = 6,
        use_phone = 7,
    };

    std::string pending_email; ///< Put into the e-mail box once it is there.
    bool login_google = false;

private:
    void on_opened() override;
    void on_user_event(int event) override;
    void draw_content() const override;
    std::string_view title_key() const override { return "login"; }
    FirstWelcome first_welcome() const override { return FirstWelcome::account_import; }
    void on_account_not_found() override { show_not_found(); }

    void log_in_now();
    void go_to_register();
    void show_not_found();
    void start_service_login();
    void sign_in_with_facebook();
    void sign_in_with_google();
};

/// Says that no account has what was typed, and offers to register or to try again.
class gui_first_welcome_account_doesnt_exist : public Kind<gui_first_welcome_account_doesnt_exist> {
public:
    enum Event { register_instead = 1, try_again = 2 };

    Ref<> _parent;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void replace_by(const Type& panel);

    Ref<btn_parent> btn_yes;
    Ref<btn_parent> btn_no;
};

} // namespace wb
