#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/fwd.hpp"
#include "accounts/registry.hpp"
#include "accounts/sign_in_listener.hpp"
#include "core/globals.hpp"
#include "player/_player.hpp"
#include "player/pending_rewards.hpp"
#include "server/http/dispatch.hpp"
#include "server/replies/account_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {
namespace {

enum LoginVerdict { wrong_password = -1, no_such_account = 0, logged_in = 1 };
enum LinkVerdict { link_refused = 0, linked = 1, linked_already = 2 };

constexpr Seconds verify_reminder_delay = 0.5s;

/// A user id names the account's files, so nothing but a positive whole number will do.
std::optional<UserId> user_id_in(const Reply& reply, std::string_view key)
{
    const std::optional<UserId> id = reply[key].whole_number();
    if (id && *id > 0) return id;
    report_non_fatal("The reply of " + reply.endpoint + " has no usable user id");
    return std::nullopt;
}

void fail_login(_login& login, LoginOutcome outcome = LoginOutcome::login_failed)
{
    login.outcome = outcome;
    scp_destroy_loading_gui();
    scp_stop_auto_login();
}

void fail_on_server(_login& login)
{
    login.return_after_failure_to(ReturnTo::welcome_screen);
    fail_login(login);
}

void fail_without_account(_login& login)
{
    using enum ReturnTo;
    if (login.return_to != login_existing && login.return_to != create_account && login.return_to != change_password)
        login.return_after_failure_to(welcome_screen);
    fail_login(login, LoginOutcome::login_account_doesnt_exist);
}

/// The reply of a login, as far as the verdict goes; the account data are copied whole.
struct LoginAnswer {
    std::optional<int> login; ///< Absent on a failure of the server.
    std::string message;
    std::optional<UserId> iUID;

    static LoginAnswer read(const Reply& reply)
    {
        return {.login = reply["login"].present() ? std::optional(reply["login"].integer()) : std::nullopt,
                .message = reply["message"].text(),
                .iUID = user_id_in(reply, "iUID")};
    }
};

/// The reply of "addUser.php".
struct NewAccountAnswer {
    bool bFail = false;
    std::string sMessage;
    std::optional<UserId> iUserID;
    std::string sToken;

    static NewAccountAnswer read(const Reply& reply)
    {
        const bool failed = reply["bFail"].flag();
        return {.bFail = failed,
                .sMessage = reply["sMessage"].text(),
                .iUserID = failed ? std::nullopt : user_id_in(reply, "iUserID"),
                .sToken = reply["sToken"].text()};
    }
};

/// A server account that the one being upgraded becomes. Its password is the one that the upgrade sent.
struct ServerAccountAnswer {
    std::optional<UserId> iUID;
    std::string sEmail;

    static ServerAccountAnswer read(const Reply& reply)
    {
        return {.iUID = user_id_in(reply, "iUID"), .sEmail = reply["sEmail"].text_or_undefined()};
    }
};

void accept_login(_login& login, const Reply& reply, const LoginAnswer& answer)
{
    if (!answer.iUID) return fail_on_server(login);
    login.outcome = LoginOutcome::login_success;
    login.scp_rtype9_set_account_data(reply.resultMap.raw());
    if (login.simplify_login) tell_sign_in(SignInAnswer::signed_in);
}

void take_login(_login& login, const Reply& reply, const LoginAnswer& answer)
{
    login.login_offline = false;
    login.outcome = LoginOutcome::pending;
    if (!answer.login)
        return answer.message == "User ID is not valid" ? fail_without_account(login) : fail_on_server(login);

    switch (*answer.login) {
    case wrong_password: return fail_login(login, LoginOutcome::login_wrong_password);
    case no_such_account: return fail_without_account(login);
    case logged_in: return accept_login(login, reply, answer);
    }
}

/// A login.
void http_rtype_9(Reply& reply, const LoginAnswer& answer)
{
    reply.fill<_login>([&](_login& login) { take_login(login, reply, answer); });
    reply.deliver();
}

/// A new account.
void http_rtype_103(Reply& reply, const NewAccountAnswer& answer)
{
    if (answer.bFail) {
        reply.fill<_login>([](_login& login) {
            login.outcome = LoginOutcome::login_account_already_exists;
            login.forget_return_to(global().is_login ? ReturnTo::new_unap_account : ReturnTo::create_account);
        });
        reply.fill<MessageReply>([&](auto& to) { to.sMessage = answer.sMessage; });
        reply.callback.event = _login::login_result;
        return reply.deliver();
    }

    if (!answer.iUserID) return reply.drop(); // The attempt's time-out takes over.
    reply.fill<_login>([&](_login& login) { login.iUID = *answer.iUserID; });
    global().login_token = answer.sToken;
    reply.deliver();
}

/// The server has an account already for what the guest is being upgraded with, and the guest becomes it. Only the
/// login controller's own upgrade may be answered so: from anywhere else this would hand the learner's town to
/// whatever account the reply names.
void http_rtype_65(Reply& reply, const ServerAccountAnswer& answer)
{
    _login* const login = dynamic_cast<_login*>(reply.callback.target.first());
    const bool asked = login && login->upgrading_account && reply.callback.event == _login::upgrade_account;
    if (!answer.iUID || !asked) {
        report_non_fatal("An account takeover that no upgrade asked for, from " + reply.endpoint);
        return reply.drop();
    }

    login->oldAccountIndex = current_account_index();
    login->iUID = *answer.iUID;
    login->email = answer.sEmail;
    login->facebook_link_error = login->login_after_create = false;
    reply.deliver(); // The callback is the upgrade itself.
}

void store_link(_player& player, const Reply& reply)
{
    const RegistryBatch batch;
    change_account(player.i_acc_displayed, [&](AccountRecord& record) {
        for (const auto& [sent, stored] :
             {std::pair{"s_id", &AccountIdentity::fbid}, {"gs_id", &AccountIdentity::gaid}})
            if (std::string service_id = reply[sent].text(); !service_id.empty())
                record.identity.*stored = std::move(service_id);
    });
    if (player.b_is_verified) return;
    player.b_is_verified = true;
    player.i_curent_acc_is_guest = false;
    change_current_account([](AccountRecord& record) { record.standing.isGuest = false; });
    player.after(verify_reminder_delay, scp_account_verify_nag);
}

void accept_link(const Reply& reply)
{
    if (exists<_player>()) store_link(the<_player>(), reply);
    if (exists<_login>() && the<_login>().take_first_welcome(FirstWelcome::register_account))
        tell_first_welcome(FirstWelcome::register_account, &FirstWelcomeListener::on_signed_in);
}

void refuse_facebook_link(int verdict)
{
    perform_event<_facebook>(facebook_event::sign_out);
    bool from_sign_in = false;
    for_each_as<ServiceLinkReply>(Target::all<_facebook>(),
                                  [&](auto& service) { from_sign_in = service.simplify_login; });
    if (from_sign_in)
        scpGetUserConfirm({.title = "error", .body = "facebook_exists_2", .isAcknowledge = true});
    else if (verdict == link_refused)
        scpGetUserConfirm({.t__ = Target::all<_login>(),
                           .title = "error",
                           .body = "facebook_exists",
                           .yes_event_user = _login::import_from_facebook,
                           .no_event_user = _login::return_to_first_welcome});
}

void refuse_link(const Reply& reply, int verdict)
{
    const std::string_view login_type = sign_in_way();
    if (login_type == "fb") refuse_facebook_link(verdict);

    // The Google controller also links without the sign-in panel, and must not go on as if it had succeeded.
    const Target google = login_type == "google" ? Target::all<_Google>() : reply.callback.target;
    for_each_as<ServiceLinkReply>(google, [](auto& service) { service.linked_success = false; });
}

/// A Facebook or Google id was linked to the account, or not.
void http_rtype_104(Reply& reply)
{
    const int verdict = reply.take_done();
    if (verdict == linked || verdict == linked_already)
        accept_link(reply);
    else
        refuse_link(reply, verdict);
    reply.deliver();
}

const ReplyHandlers registered{
    {9, decoded<http_rtype_9>},
    {65, decoded<http_rtype_65>, ReplyHandler::a_target, {"addUser.php"}},
    {103, decoded<http_rtype_103>},
    {104, http_rtype_104},
};

} // namespace

} // namespace wb
