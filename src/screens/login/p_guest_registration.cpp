#include "screens/login/p_guest_registration.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "player/_player.hpp"
#include "player/player_answers.hpp"
#include "runtime/log.hpp"
#include "screens/tutorial/guides/guides.hpp"
#include "server/http/requests.hpp"
#include "town/interaction/neighbours.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <utility>

namespace wb {
namespace {

/// What the server takes as the old password of an account that has none.
constexpr std::string_view empty_password = "Empty password";

/// A transfer that fails is answered sooner; this is for one that never ends.
constexpr Seconds reply_wait = 20s;

std::string player_id()
{
    return std::to_string(the<_player>().iUID);
}

std::string text_of(const Ref<p_btn_text_box>& box)
{
    return box ? box->text : "";
}

} // namespace

void p_guest_registration::add_boxes()
{
    if (closed || boxes.pname) return;
    dialog_zavu_or_dove_play(dialog_login_new);
    boxes = add_account_boxes(*this, widgets);
    add_buttons();
}

void p_guest_registration::drop_boxes()
{
    for (Ref<p_btn_text_box>* box : {&boxes.pname, &boxes.pww, &boxes.pwww}) destroy_instance(std::exchange(*box, {}));
}

p_guest_registration::Typed p_guest_registration::typed() const
{
    return {text_of(boxes.pname), text_of(boxes.pww), text_of(boxes.pwww)};
}

void p_guest_registration::register_current_guest(const std::string& email, const std::string& password)
{
    if (waiting) return;
    if (!is_server_reachable()) return on_refused("no_net");
    if (!the<_player>().i_curent_acc_online) return hand_to_login(email, password);
    waiting = true;
    new_email = email;
    new_digest = scp_hash_password(password);
    const auto take_answer = [this](const std::optional<EmailCheckAnswer>& answer) { take_address_check(answer); };
    wait_for(on_answer<EmailCheckAnswer>(self(), take_answer), "isAccountEmail.php", {{"e", email}});
}

/// The server makes the account and moves the guest's record to it; the password goes as typed, for the controller
/// digests it.
void p_guest_registration::hand_to_login(const std::string& email, const std::string& password)
{
    _login& login = the<_login>();
    login.user_event(_login::reset);
    login.upgrading_account = login.login_after_create = true;
    login.make_guest_account = false;
    login.iCurrentAccountIndex = current_account_index();
    login.email = login.backup_email = email;
    login.password = login.backup_password = password;
    log_info("A guest known only to the device registers through the login controller");
    login.user_event(_login::create_account);
    on_handed_to_login();
}

void p_guest_registration::wait_for(Continuation answer, std::string_view api, const QueryFields& query)
{
    give_up.cancel();
    give_up = after(reply_wait, [this] { stop("connection_lost_login"); });
    scp_http_request(std::move(answer), api, query);
}

/// An answer that comes after this is not listened to.
void p_guest_registration::stop(std::string_view body)
{
    give_up.cancel();
    waiting = false;
    on_refused(body);
}

/// An address that is hers already was taken by a try whose answer was lost; only the password is left.
void p_guest_registration::take_address_check(const std::optional<EmailCheckAnswer>& answer)
{
    if (!waiting) return;
    if (!answer) return stop("server_error");
    if (answer->id == the<_player>().iUID) {
        change_current_account([this](AccountRecord& record) { record.identity.email = new_email; });
        the<_player>().s_curent_acc_email = new_email;
        return replace_password(current_account().identity.pass);
    }
    if (answer->id != EmailCheckAnswer::no_account) return stop("bad_account_2");
    replace_email();
}

void p_guest_registration::replace_email()
{
    const auto take_answer = [this](const std::optional<Acknowledgement>& answer) { take_email_reply(answer); };
    wait_for(on_answer<Acknowledgement>(self(), take_answer), "setReplaceEmail.php",
             {{"id", player_id()}, {"o_email", current_account().identity.email}, {"n_email", new_email}});
}

void p_guest_registration::replace_password(const std::string& old_digest)
{
    const auto take_answer = [this](const std::optional<Acknowledgement>& answer) { take_password_reply(answer); };
    wait_for(on_answer<Acknowledgement>(self(), take_answer), "setReplacePassword.php",
             {{"id", player_id()},
              {"o_pwd", old_digest.empty() ? std::string(empty_password) : old_digest},
              {"n_pwd", new_digest}});
}

/// An answer that did not come, or a failure that the server owns to, is the server's error; any other no is the
/// address's.
void p_guest_registration::take_email_reply(const std::optional<Acknowledgement>& answer)
{
    if (!waiting) return;
    if (!answer) return stop("server_error");
    if (answer->bDone != 1) return stop(answer->bDone == -1 ? "server_error" : "bad_account_2");
    change_current_account([this](AccountRecord& record) { record.identity.email = new_email; });
    the<_player>().s_curent_acc_email = new_email;
    replace_password(current_account().identity.pass);
}

/// A refused password leaves the new e-mail, which the server holds, and the old digest, which it holds too.
void p_guest_registration::take_password_reply(const std::optional<Acknowledgement>& answer)
{
    if (!waiting) return;
    give_up.cancel();
    waiting = false;
    if (!answer || answer->bDone != 1) return on_refused("server_error");
    change_current_account([this](AccountRecord& record) { record.identity.pass = new_digest; });
    the<_player>().s_curent_acc_pass = new_digest;
    mark_registered();
    on_registered();
}

void p_guest_registration::mark_registered() const
{
    _player& player = the<_player>();
    change_current_account([](AccountRecord& record) {
        record.standing.is_online = true;
        record.standing.is_local = record.standing.isGuest = false;
        record.identity.account_type = std::string(account_kind::email);
    });
    player.i_curent_acc_online = true;
    player.i_curent_acc_local = player.i_curent_acc_is_guest = player.iGuestNotif = false;
    player.account_type = "Email";
    set_notification_available("guestaccess", false);
    scp_http_request(heard_by_player<Acknowledgement>(player), "setPlayerIsGuest.php",
                     {{"id", player_id()}, {"isGuest", "0"}});
}

} // namespace wb
