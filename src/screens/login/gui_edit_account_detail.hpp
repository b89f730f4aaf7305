#pragma once

#include "screens/login/fwd.hpp"
#include "server/replies/account_replies.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <optional>
#include <string>

namespace wb {

/// Changes the e-mail or the password of the signed-in e-mail account, in steps: first the learner proves the present
/// one, then types the new. The device keeps the old values until the server has taken the new ones.
class gui_edit_account_detail : public Kind<gui_edit_account_detail, p_modal_gui> {
public:
    enum Event {
        build_step = 1,
        confirm_password = 3,
        confirm_email = 5,
        send_phone_number = 8,
        check_phone_code = 9,
        phone_linked = 10,
        cancel = 11
    };
    /// The last two give the account a phone number to sign in with as well, through gui_new_phonenum_account.
    enum Step {
        current_password = 0,
        current_email = 1,
        new_email = 2,
        new_password = 3,
        phone_number = 4,
        phone_code = 5
    };

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_opened() override;
    void on_closing() override;
    void on_step() override;
    void on_draw_interface() override;

    void build();
    void go_to(Step step);
    void check_password();
    void check_email();
    void take_password_reply(const std::optional<Acknowledgement>& answer);
    void take_email_reply(const std::optional<Acknowledgement>& answer);
    void show_error(std::string_view body);
    void open_phone_boxes();
    void ask_phone_boxes(int action);

    Step step = current_password;
    std::string e_email;
    std::string hash_pass;
    bool is_waiting = false;

    Ref<p_btn_text_box> t_email;
    Ref<p_btn_text_box> t_ppass;
    Ref<p_btn_text_box> t_pass2;
    Ref<gui_new_phonenum_account> phone_boxes;
};

} // namespace wb
