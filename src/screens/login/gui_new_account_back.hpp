#pragma once

#include "runtime/object.hpp"
#include "screens/login/p_guest_registration.hpp"
#include "ui/fwd.hpp"

namespace wb {

/// Turns an online guest into an e-mail account with the same town and progress, or links Facebook instead. The
/// link-Facebook prompt's sign-up opens it.
class gui_new_account_back : public Kind<gui_new_account_back, p_guest_registration> {
public:
    enum Event {
        build_widgets = 1,
        build_buttons = 2,
        create_account = 3,
        cancel_before_town = 13,
        leave = 14,
        link_facebook = 15,
    };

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
    void sign_in_with_facebook();
    void cancel();
    void leave_town_unchanged();

    bool i_curent_acc_online = false;
};

} // namespace wb
