#include "accounts/_Google.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "accounts/sign_in_listener.hpp"
#include "accounts/sign_in_services.hpp"
#include "platform/platform.hpp"
#include "player/_player.hpp"
#include "player/player_answers.hpp"
#include "runtime/listeners.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"
#include "server/http/dispatch.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"
#include "town/interaction/neighbours.hpp"
#include "ui/dialogs/confirm_request.hpp"

namespace wb {
namespace {

/// The steps of the register chain, each sent when the one before it was taken, by the value of `register_callback`
/// while the chain waits for its answer.
enum Step { link_service = 1, check_email = 2, replace_email = 3, replace_password = 4 };

constexpr std::string_view empty_password = "Empty password";

std::string player_id()
{
    return std::to_string(the<_player>().iUID);
}

} // namespace

void _Google::on_create()
{
    if (singleton()) return;
    reset_fields();
}

void _Google::on_user_event(int event)
{
    switch (event) {
    case sign_in: service().start_sign_in(); return;
    case create_account: return make_game_account();
    case log_in: return log_in_with_google();
    case register_chain: return run_register_chain();
    case reset: return reset_fields();
    }
}

void _Google::on_async()
{
    if (auto answer = service().poll())
        take_sign_in(answer->status, std::move(answer->id), std::move(answer->email), std::move(answer->token));
}

GoogleService& _Google::service() const
{
    return *platform().social.google;
}

void _Google::take_sign_in(const std::string& status, std::string id, std::string email, std::string token)
{
    if (status != "success") {
        the<_player>().importing_account = false;
        scpGetUserConfirm({.owner = this,
                           .title = "error_short",
                           .body = "google_acc_error",
                           .on_yes = [this] { return_after_failure(); },
                           .on_no = [this] { return_after_failure(); },
                           .isAcknowledge = true});
        return;
    }
    GA_ID = std::move(id);
    GA_email = std::move(email);
    GA_token = std::move(token);
    if (simplify_login)
        tell_listeners<SignInListener>(
            [this](SignInListener& panel) { panel.on_google_identity(GA_email, GA_ID, GA_token); });
    if (login_type == nothing) return;
    // An account that was never online is upgraded by a creation, not registered.
    if (login_type == register_account && !the<_player>().i_curent_acc_online) login_type = make_account;
    user_event(login_type);
}

/// Google vouches for the learner; the account's own password is a secret of its own that nobody is told, so that
/// nobody can sign in to it with the address alone.
void _Google::make_game_account()
{
    _login& login = the<_login>();
    login.upgrading_account = upgrade_account;
    login.make_guest_account = false;
    if (upgrade_account)
        login.forget_return_to(ReturnTo::welcome_screen);
    else
        login.return_after_failure_to(ReturnTo::welcome_screen);
    login.google_id = login.backup_ga_id = GA_ID;
    login.email = login.backup_email = GA_email;
    login.password = login.backup_password = new_account_secret();
    login.service_token = GA_token;
    login.oldAccountIndex = scp_get_account_index_by_uid(login.iUID);
    login.set_to_autologin = login.give_starting_funds = login.login_after_create = true;
    login.callback = callback;
    login.user_event(_login::create_account);
    reset_fields();
}

void _Google::log_in_with_google()
{
    _login& login = the<_login>();
    login.google_id = login.backup_ga_id = GA_ID;
    login.facebook_id.clear();
    login.email = login.backup_email = GA_email;
    login.service_token = GA_token;
    login.login_existing = true;
    login.upgrading_account = false;
    login.user_event(_login::service_login);
    reset_fields();
}

/// Each answer names the step that follows. A step that failed, or that nobody answered, stops the chain there, and
/// the device keeps what the server has not taken.
void _Google::run_register_chain()
{
    if (!is_online()) return stop("error_short", "google_acc_error");
    linked_success = true;
    register_callback = link_service;
    const auto take_answer = [this](const std::optional<ServiceLinkAnswer>& linked) { take_link(linked); };
    scp_http_request(on_answer<ServiceLinkAnswer>(self(), take_answer), "setServiceLink.php",
                     {{"id", player_id()}, {"s", GA_ID}, {"type", "google"}, {"token", GA_token}});
}

/// The chain goes on only from the answer that it waits for: not from one of a chain begun before it, nor from one
/// that comes after a stop.
bool _Google::awaits(int step) const
{
    return register_callback == step;
}

void _Google::take_link(const std::optional<ServiceLinkAnswer>& answer)
{
    if (!awaits(link_service)) return;
    if (!linked_success || !answer || !answer->is_linked()) {
        tell_sign_in(&SignInListener::on_google_refused);
        return stop("alert", "account_exists");
    }
    register_callback = check_email;
    const auto take_answer = [this](const std::optional<EmailCheckAnswer>& checked) { take_email_check(checked); };
    scp_http_request(on_answer<EmailCheckAnswer>(self(), take_answer), "isAccountEmail.php", {{"e", GA_email}});
}

/// Only an address that no account has yet becomes the learner's.
void _Google::take_email_check(const std::optional<EmailCheckAnswer>& answer)
{
    if (!awaits(check_email)) return;
    if (!answer || answer->id != EmailCheckAnswer::no_account) {
        show_first_welcome_again();
        return stop("error_short", "bad_account_2");
    }
    register_callback = replace_email;
    const auto take_answer = [this](const std::optional<Acknowledgement>& replaced) {
        take_email_replacement(replaced);
    };
    scp_http_request(on_answer<Acknowledgement>(self(), take_answer), "setReplaceEmail.php",
                     {{"id", player_id()}, {"o_email", current_account().identity.email}, {"n_email", GA_email}});
}

/// The password is replaced only once the server has taken the address, and the account is registered whatever
/// becomes of the password.
void _Google::take_email_replacement(const std::optional<Acknowledgement>& answer)
{
    if (!awaits(replace_email)) return;
    if (!answer || answer->bDone != 1) return stop("error_short", "google_acc_error");
    const std::string old_digest = current_account().identity.pass;
    change_current_account([this](AccountRecord& record) { record.identity.email = GA_email; });
    the<_player>().s_curent_acc_email = GA_email;
    new_digest = scp_hash_password(new_account_secret());
    register_callback = replace_password;
    const auto take_answer = [this](const std::optional<Acknowledgement>& replaced) {
        if (awaits(replace_password)) finish_registration(replaced && replaced->bDone == 1);
    };
    scp_http_request(on_answer<Acknowledgement>(self(), take_answer), "setReplacePassword.php",
                     {{"id", player_id()},
                      {"o_pwd", old_digest.empty() ? std::string(empty_password) : old_digest},
                      {"n_pwd", new_digest}});
}

void _Google::stop(std::string_view title, std::string_view body)
{
    register_callback = 0;
    scpGetUserConfirm({.owner = this,
                       .title = std::string(title),
                       .body = std::string(body),
                       .on_yes = [this] { return_after_failure(); },
                       .on_no = [this] { return_after_failure(); },
                       .isAcknowledge = true,
                       .must_show = true});
}

/// The server links the account to Google and has its e-mail: it is registered, whatever became of the password,
/// which stays as it was on the device unless the server took the new one.
void _Google::finish_registration(bool password_taken)
{
    _player& player = the<_player>();
    change_current_account([&](AccountRecord& record) {
        record.identity.gaid = GA_ID;
        if (password_taken) record.identity.pass = new_digest;
        record.standing.is_online = true;
        record.standing.is_local = record.standing.isGuest = false;
    });
    if (password_taken) player.s_curent_acc_pass = new_digest;
    player.i_curent_acc_online = true;
    player.i_curent_acc_local = player.i_curent_acc_is_guest = player.iGuestNotif = false;
    set_notification_available("guestaccess", false);
    state<SignInServices>().gp_isLogin = true;
    scp_http_request(heard_by_player<Acknowledgement>(player), "setPlayerIsGuest.php",
                     {{"id", std::to_string(player.iUID)}, {"isGuest", "0"}});
    register_callback = 0;
    player.account_type = "Google";
    tell_sign_in(&SignInListener::on_service_linked);
    reset_fields();
}

void _Google::return_after_failure()
{
    the<_login>().user_event(_login::reset);
    if (!simplify_login && caller_obj_name && caller_obj_name->construct &&
        Target(*caller_obj_name).instances().empty())
        create(*caller_obj_name, caller_pos.x, caller_pos.y, caller_layer);
    std::exchange(callback, {}).run();
    show_first_welcome_again();
    reset_fields();
}

void _Google::show_first_welcome_again()
{
    if (const auto panel = std::exchange(trying_first_welcome, std::nullopt))
        tell_first_welcome(*panel, &FirstWelcomeListener::on_attempt_over);
}

void _Google::reset_fields()
{
    GA_ID.clear();
    GA_email.clear();
    GA_token.clear();
    login_type = nothing;
    upgrade_account = false;
    caller_obj_name = nullptr;
    caller_pos = {};
    caller_layer = 0;
    callback = {};
    trying_first_welcome.reset();
    register_callback = 0;
    simplify_login = false;
    linked_success = true;
    new_digest.clear();
}

} // namespace wb
