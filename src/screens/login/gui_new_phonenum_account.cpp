#include "screens/login/gui_new_phonenum_account.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/welcome.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/draw.hpp"
#include "runtime/draw_text.hpp"
#include "server/http/requests.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/text_input/phone_boxes.hpp"

namespace wb {
namespace {

constexpr Seconds fade_time = 0.35s;
constexpr Seconds send_delay = 0.1s;
constexpr Seconds code_view_delay = 1s;
constexpr Seconds back_to_number_delay = 0.5s;
constexpr std::size_t code_length = 4;
constexpr double rows_below = 3;     ///< Box heights from the country box down to the number.
constexpr double dial_share = 0.25;  ///< Of the country box's width.
constexpr double number_share = 0.7; ///< Of the country box's width.
constexpr double notice_rise = 2.3;  ///< Box heights above the code box.

/// The link's answer, as the learner reads it.
std::string_view link_failure(std::string_view error)
{
    if (error == "dataExists") return "edit_numb_existed";
    if (error == "dataChangeNoExists" || error == "dataNoFound") return "edit_numb_not_exist";
    return "edit_numb_failed";
}

} // namespace

void gui_new_phonenum_account::on_create()
{
    if (singleton()) return;
    // The country list reads the table of dialling codes itself (ui_country_drop_list).
}

void gui_new_phonenum_account::on_destroy()
{
    boxes.destroy();
    scp_destroy_loading_gui();
}

void gui_new_phonenum_account::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle();
    case build_boxes: return build();
    case remove_boxes: return remove();
    case act: return action_id == send_number ? send_number_now() : check_code_now();
    case ask_for_sms:
        // A desktop reads no SMS, so there is no permission to ask for: the learner types the code.
        return user_event(act);
    }
}

void gui_new_phonenum_account::toggle()
{
    if (closed) {
        closed = false;
        tween(alpha).to(1).over(fade_time);
        return build();
    }
    closed = true;
    tween(alpha).to(0).over(fade_time);
    remove();
    if (should_destroy) return destroy();
    if (std::exchange(return_to_input, false)) {
        input_mode = true;
        waiting_otp = false;
        after(back_to_number_delay, [this] { user_event(open_or_close); });
    }
}

void gui_new_phonenum_account::build()
{
    const double h = tbh * scale;
    if (input_mode) {
        if (!ins_tb_country_name) {
            ins_tb_country_name = boxes.add(create<tb_country_code>(tbx, tby, depth - 4));
            ins_tb_country_name->inset_w = tbw * scale;
        }
        const double row = tby + rows_below * h;
        const double left = tbx - tbw * scale / 2;
        if (!ins_tb_phone_code) {
            ins_tb_phone_code =
                boxes.add(create<tb_country_phone_num>(left + tbw * scale * dial_share / 2, row, depth - 4));
            ins_tb_phone_code->inset_w = tbw * scale * dial_share;
        }
        if (!ins_tb_phone_num) {
            const double width = tbw * scale * number_share;
            ins_tb_phone_num = boxes.add(create<tb_phone_number>(left + tbw * scale - width / 2, row, depth - 4));
            ins_tb_phone_num->inset_w = width;
            ins_tb_phone_num->placeholder = localizedString("enter_phone");
        }
        p_ic_x = left - h * 0.6;
        p_ic_y = row;
    }
    if (waiting_otp && !ins_tb_otp) {
        ins_tb_otp = boxes.add(create<tb_otp>(tbx, tby + rows_below * h, depth - 4));
        ins_tb_otp->text = string_otp;
    }
}

void gui_new_phonenum_account::remove()
{
    boxes.destroy();
    ins_tb_country_name = ins_tb_phone_code = ins_tb_phone_num = ins_tb_otp = {};
    p_ic_x = p_ic_y = 0;
}

void gui_new_phonenum_account::show(std::string_view title, std::string_view body, int then)
{
    scpGetUserConfirm({.owner = this,
                       .title = std::string(title),
                       .body = std::string(body),
                       .on_yes = [this, then] { user_event(then); },
                       .on_no = [this, then] { user_event(then); },
                       .isAcknowledge = true});
}

void gui_new_phonenum_account::send(void (gui_new_phonenum_account::*take)(const std::optional<PhoneAnswer>&),
                                    std::string_view api, QueryFields query)
{
    scp_create_loading_gui();
    after(send_delay, [this, take, api = std::string(api), query = std::move(query)] {
        const auto take_answer = [this, take](const std::optional<PhoneAnswer>& answer) { (this->*take)(answer); };
        scp_http_request(on_answer<PhoneAnswer>(self(), take_answer), api, query);
    });
}

void gui_new_phonenum_account::send_number_now()
{
    if (input_mode)
        user_pnumber =
            "+" + (ins_tb_phone_code ? ins_tb_phone_code->text : "") + (ins_tb_phone_num ? ins_tb_phone_num->text : "");
    // A dial code alone is no number either.
    if (user_pnumber.size() <= 1 || (ins_tb_phone_num && ins_tb_phone_num->text.empty()))
        return show("error_short", "sms_no_phone");
    // Nor is a number without its country: its first digits would be taken for one.
    if (input_mode && ins_tb_phone_code && ins_tb_phone_code->text.empty())
        return show("error_short", "sms_no_country");
    send(&gui_new_phonenum_account::take_status, "getExistPhoneStatus.php", {{"phone", user_pnumber}});
}

/// Only a number that no account has yet is sent a code.
void gui_new_phonenum_account::take_status(const std::optional<PhoneAnswer>& answer)
{
    if (answer && answer->done)
        return send(&gui_new_phonenum_account::take_code_request, "generateSMSKey.php", {{"phone", user_pnumber}});
    scp_destroy_loading_gui();
    if (!answer) return show("error_short", "server_error");
    if (answer->status == "PhoneNotAllowed ") show("error_short", "edit_numb_existed");
}

void gui_new_phonenum_account::take_code_request(const std::optional<PhoneAnswer>& answer)
{
    scp_destroy_loading_gui();
    if (!answer) return show("error_short", "server_error");
    if (answer->done) {
        tempKey = answer->key;
        user_event(open_or_close);
        waiting_otp = true;
        input_mode = false;
        after(code_view_delay, [this] { user_event(open_or_close); });
        return;
    }
    const std::string& error = answer->errType;
    show("error_short", error == "noSMS" ? "sms_sent_failed" : error == "noPhone" ? "sms_no_phone" : "");
}

void gui_new_phonenum_account::check_code_now()
{
    if (!waiting_otp) return;
    string_otp = ins_tb_otp ? ins_tb_otp->text : "";
    if (string_otp.size() != code_length) return show("error_short", "otp_not_valid");
    send(&gui_new_phonenum_account::take_code_check, "authSMS.php",
         {{"phone", user_pnumber}, {"tkey", tempKey}, {"otp", string_otp}});
}

void gui_new_phonenum_account::take_code_check(const std::optional<PhoneAnswer>& answer)
{
    scp_destroy_loading_gui();
    if (!answer) return show("error_short", "server_error");
    if (answer->done) {
        permanentKey = answer->key;
        _login& login = the<_login>();
        login.phone_number = user_pnumber;
        login.perm_key = permanentKey;
        login.using_phonenum = true;
        if (create_account) {
            login.upgrading_account = login.make_guest_account = false;
            login.login_after_create = true;
            return login.user_event(_login::create_account);
        }
        if (login_existing) {
            login.make_offline_account = false;
            login.importing_account = login.login_existing = true;
            return login.user_event(_login::service_login);
        }
        login.using_phonenum = false;
        if (!add_phonenum && !change_phonenum) return;
        edit_type = add_phonenum ? "add" : "change";
        return send(&gui_new_phonenum_account::take_link, "setSMSLink.php",
                    {{"id", std::to_string(the<_player>().iUID)},
                     {"phone", user_pnumber},
                     {"tkey", tempKey},
                     {"otp", string_otp}});
    }
    const std::string& error = answer->errType;
    if (error == "noKey" || error == "noPhone" || error == "dataNoFound") return after_check_failed();
    if (error == "noOTP") show("error_short", "auth_sms_otp_failed");
}

/// The code is gone: the learner starts again from her number.
void gui_new_phonenum_account::after_check_failed()
{
    return_to_input = true;
    string_otp.clear();
    show("error_short", "auth_sms_error", open_or_close);
}

/// The account keeps the number it had until the server has taken the new one.
void gui_new_phonenum_account::take_link(const std::optional<PhoneAnswer>& answer)
{
    scp_destroy_loading_gui();
    if (!answer || !answer->done) return show("error_short", answer ? link_failure(answer->errType) : "server_error");
    change_current_account([this](AccountRecord& record) {
        record.identity.phone_number = user_pnumber;
        record.identity.permanent_key = permanentKey;
    });
    the<_player>().phone_number = user_pnumber;
    scpGetUserConfirm({.title = "notification",
                       .body = edit_type == "add" ? "add_numb_success" : "change_numb_success",
                       .on_yes = [answer = on_linked] { answer.run(); },
                       .on_no = [answer = on_linked] { answer.run(); },
                       .isAcknowledge = true});
}

void gui_new_phonenum_account::on_draw_interface()
{
    if (alpha <= 0) return;
    const double h = tbh * scale;
    if (waiting_otp && !input_mode)
        draw_text(tbx, tby + (rows_below - notice_rise) * h, localizedString("send_otp_notice"),
                  {.size = 26, .colour = colour::faded_ink, .alpha = alpha, .wrap_width = tbw * scale + 100});
    if (input_mode && p_ic_x != 0)
        draw_sprite(spr::welcome_phone, p_ic_x, p_ic_y, {.scale = 0.6, .tint = colour::blue, .alpha = alpha});
}

} // namespace wb
