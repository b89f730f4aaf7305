/*
 * Turns a typed phone number into a signed-in account, a registered guest or a changed number.
 * Control runs along a chain of requests: number status, code request, code check, link. Each
 * answer goes to a take method, which either stops there or leads to the next step. Later steps
 * depend on members filled by earlier ones: user_pnumber first, then tempKey, then permanentKey.
 * phone_setting and is_new_login decide what the link means, so they must not change between the
 * code check and the link's answer. A countdown runs beside the code request and opens the way to
 * another code.
 */
#include "accounts/account_record.hpp"
#include "screens/login/gui_simplify_login.hpp"

#include "accounts/_login.hpp"
#include "accounts/registry.hpp"
#include "accounts/session.hpp"
#include "player/_player.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/text_input/phone_boxes.hpp"

#include <algorithm>

// The phone number and its one-time code. No SMS reaches a desktop, so the learner types the code.
namespace wb {
namespace {

constexpr std::size_t fewest_digits = 4;
constexpr std::size_t most_digits = 15;
constexpr std::size_t code_length = 4;
constexpr Seconds first_tick = 1.5s;

/// "+44 7700 9001 23": a blank after the third character, then groups of four, each full one followed by a blank.
std::string grouped_for_reading(const std::string& number)
{
    std::string drawn = number.substr(0, std::min<std::size_t>(3, number.size()));
    if (number.size() > 3) drawn += ' ';
    // Groups are cut by character, not by dial code: "+15550123" becomes "+15 5501 23". A last
    // group that is exactly full also gets a blank after it.
    for (std::size_t at = 3; at < number.size(); at += 4) {
        drawn += number.substr(at, 4);
        if (at + 4 <= number.size()) drawn += ' ';
    }
    return drawn;
}

bool is_number_of_an_account(std::string_view status)
{
    // Any other status, even one unknown here, counts as an account, so take_phone_status has to
    // deal with "noPhone" before it asks.
    return status != "PhoneAllowed";
}

} // namespace

void gui_simplify_login::send_phone_number()
{
    if (!is_server_reachable()) return show_error("error", "no_net");
    const std::string number = number_box ? number_box->text : "";
    if (number.empty()) return show_error("error_short", "sms_no_phone");
    // Only the number box is measured; the dial code comes on top of these limits.
    if (number.size() < fewest_digits || number.size() > most_digits)
        return show_error("error_short", "phone_not_valid");
    // Without a country the number's first digits would be read as one, and the code sent to a stranger abroad.
    if (!dial_box || dial_box->text.empty()) return show_error("error_short", "sms_no_country");
    // take_phone_link later writes a new number into the current account, so outside the settings
    // a guest account is made before the request goes out.
    if (!from_setting) scp_create_default_guest_account();
    user_pnumber = "+" + dial_box->text + number;
    pnum_to_draw = grouped_for_reading(user_pnumber);
    scp_http_request(awaiting(phone_status, &gui_simplify_login::take_phone_status), "getExistPhoneStatus.php",
                     {{"phone", user_pnumber}});
}

void gui_simplify_login::take_phone_status(const std::optional<PhoneAnswer>& answer)
{
    if (!answer) return show_error("error_short", "tts_error");
    if (answer->status == "noPhone") return show_error("error_short", "sms_no_phone");
    login_type = "phone";
    if (!is_number_of_an_account(answer->status)) {
        is_new_login = first_welcome = true;
        if (!from_setting) Analytics_SendEvent("RegisterPhoneNumberOK");
    } else {
        is_new_login = false;
        // A number that has an account cannot be given to the signed-in one, so the settings stop
        // here, before a code is asked for.
        if (from_setting) return show_error("error_short", "edit_numb_existed");
        Analytics_SendEvent("LoginPhoneNumberOK");
    }
    // tick_countdown gives up in any state but code, so the state changes before the countdown
    // starts.
    go_to(code);
    ask_for_code();
}

void gui_simplify_login::ask_for_code()
{
    waiting_otp = true;
    // With otp_time at 3, the ticks at 1.5, 2.5 and 3.5 seconds leave 2, 1 and 0; the tick at 4.5
    // finds 0 and ends the wait.
    otp_count_down = otp_time;
    // An older chain of ticks has to end first, or two would count down together and shorten the
    // wait.
    countdown.cancel();
    countdown = after(first_tick, [this] { tick_countdown(); });
    destroy_instance(std::exchange(resend_button, {}));
    scp_http_request(awaiting(code_request, &gui_simplify_login::take_code_request), "generateSMSKey.php",
                     {{"phone", user_pnumber}});
}

void gui_simplify_login::take_code_request(const std::optional<PhoneAnswer>& answer)
{
    login_type = "phone";
    if (answer && answer->done) {
        // Kept for send_code, which has to send it back with the typed code.
        tempKey = answer->key;
        return;
    }
    show_error("error_short", "sms_sent_failed");
    // After a failed request nobody has to sit out the wait: with the count at 0, the tick in the
    // next frame goes straight to build_code.
    otp_count_down = 0;
    countdown.cancel();
    countdown = after(Frames{1}, [this] { tick_countdown(); });
}

void gui_simplify_login::tick_countdown()
{
    // Each tick orders the next, so returning here ends the chain once the code view has been
    // left.
    if (ui_state != code) return;
    if (otp_count_down > 0) {
        --otp_count_down;
        countdown = after(1s, [this] { tick_countdown(); });
        return;
    }
    waiting_otp = false;
    build_code();
}

void gui_simplify_login::send_code()
{
    if (!is_server_reachable()) return show_error("error", "no_net");
    // Only a code that is too short is refused here; a longer one goes to the server, which
    // decides.
    if (!otp_box || otp_box->text.size() < code_length) return show_error("error_short", "otp_not_valid");
    pl_otp = otp_box->text;
    scp_http_request(awaiting(code_check, &gui_simplify_login::take_code_check), "authSMS.php",
                     {{"phone", user_pnumber}, {"tkey", tempKey}, {"otp", pl_otp}});
}

/// A code that the server did not take, or whose answer did not come, is typed again.
void gui_simplify_login::take_code_check(const std::optional<PhoneAnswer>& answer)
{
    if (!answer || !answer->done) {
        // tempKey and the countdown are left alone, so the next try uses the same key and the wait
        // for another code goes on as before.
        pl_otp.clear();
        if (otp_box) otp_box->text.clear();
        const std::string error = answer ? answer->errType : "";
        if (error == "noKey" || error == "noPhone") return show_error("error_short", "auth_sms_error");
        if (error == "noOTP" || error == "dataNoFound") return show_error("error_short", "auth_sms_otp_failed");
        return;
    }
    permanentKey = answer->key;
    waiting_otp = false;
    countdown.cancel();
    login_type = "phone";
    const auto send_link = [this](const QueryFields& query) {
        scp_http_request(awaiting(phone_link, &gui_simplify_login::take_phone_link), "setSMSLink.php", query);
    };
    // This test comes before is_new_login, which is true here as well: a free number sets it in
    // take_phone_status. The other way round, a change of number would be sent as "add".
    if (phone_setting) {
        sms_link_type = "change";
        return send_link({{"id", std::to_string(the<_player>().iUID)},
                          {"phone", user_pnumber},
                          {"pkey", permanentKey},
                          {"type", sms_link_type}});
    }
    if (is_new_login) {
        sms_link_type = "add";
        return send_link({{"id", std::to_string(the<_player>().iUID)},
                          {"phone", user_pnumber},
                          {"pkey", permanentKey},
                          {"type", sms_link_type}});
    }
    // No id goes along, because a known number has an account of its own, which is not the current
    // player's.
    sms_link_type = "change";
    send_link({{"phone", user_pnumber}, {"pkey", permanentKey}, {"type", sms_link_type}});
}

/// A new number is the guest's now; a known one signs its own account in. Nothing is stored before the server has
/// taken the link.
void gui_simplify_login::take_phone_link(const std::optional<PhoneAnswer>& answer)
{
    if (phone_setting) return take_number_change(answer);
    if (!answer || !answer->done) {
        if (answer && answer->errType == "dataExists") show_error("error_short", "edit_numb_existed");
        return;
    }
    if (!is_new_login) return sign_in_by_phone();

    // The record is filled before the two events are raised, so what they start finds a phone
    // account in it.
    change_current_account([this](AccountRecord& record) {
        record.identity.phone_number = user_pnumber;
        record.identity.permanent_key = permanentKey;
        record.identity.account_type = account_kind::phone;
    });
    user_event(mark_registered);
    the<_player>().account_type = account_kind::phone;
    user_event(proceed);
}

/// The account keeps its old number until the server has taken the new one.
void gui_simplify_login::take_number_change(const std::optional<PhoneAnswer>& answer)
{
    if (!answer || !answer->done) {
        const std::string error = answer ? answer->errType : "";
        if (error == "dataExists") return show_error("error_short", "edit_numb_existed");
        if (error == "dataChangeNoExists" || error == "dataNoFound")
            return show_error("error_short", "edit_numb_not_exist");
        return show_error("error_short", "edit_numb_failed");
    }
    // The account type stays as it is, since this path is for an account that already signs in by
    // phone. The record and the player object each hold the number, so both are changed.
    change_current_account([this](AccountRecord& record) {
        record.identity.phone_number = user_pnumber;
        record.identity.permanent_key = permanentKey;
    });
    the<_player>().phone_number = user_pnumber;
    Analytics_SendEvent("SettingsPhoneNumberChanged");
    scpGetUserConfirm({.owner = this,
                       .title = "notification",
                       .body = "change_numb_success",
                       .on_yes = [this] { user_event(open_or_close); },
                       .isAcknowledge = true});
}

void gui_simplify_login::sign_in_by_phone()
{
    // All of this is set before service_login is raised. The number and its permanent key identify
    // the account, and the offline and guest flags are cleared so that an earlier try leaves
    // nothing in them.
    _login& login = the<_login>();
    login.simplify_login = login.using_phonenum = true;
    login.make_offline_account = login.make_guest_account = false;
    login.importing_account = login.login_existing = true;
    login.perm_key = permanentKey;
    login.phone_number = user_pnumber;
    login.user_event(_login::service_login);
}

} // namespace wb
