#include "accounts/_login.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "core/report_log.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {

// What the server answered to the attempt: the login controller's continuations hand it the answers, and it writes
// its own state.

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

void _login::take_login_answer(const LoginAnswer& answer)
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
        scp_rtype9_set_account_data(answer.account_data.raw());
        if (simplify_login) tell_sign_in(SignInAnswer::signed_in);
        return;
    }
}

/// A new account goes on to its record, or to the upgrade that asked for it, as does an answer that did not come,
/// which the creation counts as lost. A taken address is the attempt's failure. A takeover that no upgrade asked for
/// is not taken, and the attempt's time-out takes over.
void _login::take_creation_answer(const std::optional<NewAccountAnswer>& answer, bool for_upgrade)
{
    if (!answer) {
        bDone = -1; // As a transfer that failed for good leaves it (creation_was_lost).
    } else if (answer->address_taken) {
        refuse_account();
        return take_result();
    } else if (answer->takeover) {
        if (!take_over(*answer->takeover, for_upgrade))
            return report_non_fatal("An account takeover that no upgrade asked for");
    } else if (answer->made) {
        iUID = *answer->made;
    }
    if (for_upgrade) return upgrade();
    make_device_record();
}

void _login::refuse_account()
{
    outcome = LoginOutcome::login_account_already_exists;
    forget_return_to(global().is_login ? ReturnTo::new_unap_account : ReturnTo::create_account);
}

bool _login::take_over(const ServerAccountAnswer& answer, bool for_upgrade)
{
    if (!upgrading_account || !for_upgrade) return false;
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
