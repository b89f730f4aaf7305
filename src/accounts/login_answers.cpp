#include "accounts/_login.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {

// What the server answered to the attempt: the replies hand the login controller their verdicts, and it writes its
// own state.

void _login::fail_login(LoginOutcome failure)
{
    outcome = failure;
    scp_destroy_loading_gui();
    scp_stop_auto_login();
}

void _login::fail_on_server()
{
    return_after_failure_to(ReturnTo::welcome_screen);
    fail_login(LoginOutcome::login_failed);
}

void _login::fail_without_account()
{
    using enum ReturnTo;
    if (return_to != login_existing && return_to != create_account && return_to != change_password)
        return_after_failure_to(welcome_screen);
    fail_login(LoginOutcome::login_account_doesnt_exist);
}

void _login::on_login_answer(const LoginAnswer& answer, const Json& account_data)
{
    login_offline = false;
    outcome = LoginOutcome::pending;
    if (!answer.login) return answer.message == "User ID is not valid" ? fail_without_account() : fail_on_server();

    switch (*answer.login) {
    case LoginAnswer::wrong_password: return fail_login(LoginOutcome::login_wrong_password);
    case LoginAnswer::no_such_account: return fail_without_account();
    case LoginAnswer::logged_in:
        if (!answer.iUID) return fail_on_server();
        outcome = LoginOutcome::login_success;
        scp_rtype9_set_account_data(account_data);
        if (simplify_login) tell_sign_in(SignInAnswer::signed_in);
        return;
    }
}

void _login::on_account_made(UserId id)
{
    iUID = id;
}

int _login::on_account_refused()
{
    outcome = LoginOutcome::login_account_already_exists;
    forget_return_to(global().is_login ? ReturnTo::new_unap_account : ReturnTo::create_account);
    return login_result;
}

bool _login::on_account_takeover(const ServerAccountAnswer& answer, int event)
{
    if (!upgrading_account || event != upgrade_account) return false;
    oldAccountIndex = current_account_index();
    iUID = answer.iUID;
    email = answer.sEmail;
    facebook_link_error = login_after_create = false;
    return true;
}

void _login::on_service_linked()
{
    if (take_first_welcome(FirstWelcome::register_account))
        tell_first_welcome(FirstWelcome::register_account, &FirstWelcomeListener::on_signed_in);
}

} // namespace wb
