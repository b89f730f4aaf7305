#pragma once

#include "runtime/object.hpp"
#include "screens/login/p_first_welcome.hpp"

namespace wb {

/// Turns the new guest into an e-mail account, keeping her town, or leads on to the import panel for the account she
/// has. The phone button leads to the sign-in panel's registration by phone, which has the number and the code.
class gui_first_welcome_register_account : public Kind<gui_first_welcome_register_account, p_first_welcome> {
public:
    enum Event {
        // open_or_close (0) ends the set: the panel opens by itself.
        register_by_email = 1,
        to_import = 2,
        show_again = 4,
        link_facebook = 5,
        link_google = 6,
        use_phone = 9,
    };

private:
    void on_opened() override;
    void on_user_event(int event) override;
    void draw_content() const override;
    std::string_view title_key() const override { return "register"; }
    FirstWelcome first_welcome() const override { return FirstWelcome::register_account; }

    void on_registered() override;
    void on_refused(std::string_view body) override;
    void on_handed_to_login() override;

    void register_now();
    void go_to_import();
    void sign_in_with_facebook();
    void sign_in_with_google();
    void register_by_phone();

    Ref<p_btn_text_box> t_conf_ppass;
};

} // namespace wb
