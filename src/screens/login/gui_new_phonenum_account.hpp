#pragma once

#include "runtime/object.hpp"
#include "runtime/services.hpp"
#include "server/replies/account_replies.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/widgets.hpp"

#include <optional>
#include <string>

namespace wb {

/// The boxes of a phone number and of its one-time code, without buttons of their own: the screen that opens it sets
/// what a verified number is for and where the boxes stand, and asks it to send the number or to check the code. A
/// number that already belongs to an account is never sent a code here.
class gui_new_phonenum_account : public Kind<gui_new_phonenum_account> {
public:
    enum Event { open_or_close = 0, build_boxes = 1, remove_boxes = 2, act = 3, ask_for_sms = 4 };
    enum Action { send_number = 0, check_code = 1 };

    // What a verified number does; the host sets one.
    bool create_account = false;
    bool login_existing = false;
    bool add_phonenum = false;
    bool change_phonenum = false;

    bool input_mode = true;   ///< It shows the number's boxes.
    bool waiting_otp = false; ///< It shows the code's box.
    double tbx = 0, tby = 0;  ///< The country box's centre.
    double tbw = 510, tbh = 78;
    double scale = 1;
    bool should_destroy = false;
    Callback on_linked; ///< The host's, once the server has given the number to the account.

    std::string user_pnumber;
    std::string string_otp;
    std::string tempKey;      ///< The code's, as the server gave it with the code.
    std::string permanentKey; ///< The number's, once the server took the code.
    std::string edit_type;
    bool closed = true;
    double alpha = 0;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void toggle();
    void build();
    void remove();
    void send_number_now();
    void check_code_now();
    void take_status(const std::optional<PhoneAnswer>& answer);
    void take_code_request(const std::optional<PhoneAnswer>& answer);
    void take_code_check(const std::optional<PhoneAnswer>& answer);
    void take_link(const std::optional<PhoneAnswer>& answer);
    void after_check_failed();
    void show(std::string_view title, std::string_view body, int then = no_event);
    void send(void (gui_new_phonenum_account::*take)(const std::optional<PhoneAnswer>&), std::string_view api,
              QueryFields query);

    bool return_to_input = false;
    Widgets boxes;
    Ref<p_btn_text_box> ins_tb_country_name;
    Ref<p_btn_text_box> ins_tb_phone_code;
    Ref<p_btn_text_box> ins_tb_phone_num;
    Ref<p_btn_text_box> ins_tb_otp;
    double p_ic_x = 0, p_ic_y = 0;
};

} // namespace wb
