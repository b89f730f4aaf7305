#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "accounts/sign_in_listener.hpp"
#include "accounts/sign_in_services.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "server/http/dispatch.hpp"
#include "server/http/requests.hpp"
#include "server/replies/account_replies.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

namespace wb {
namespace {

/// Values of `creating_account`.
constexpr int creation_sent = 1;
constexpr int creation_sent_again = 2;

constexpr Seconds probe_time = 1.5s;

Ref<p_gui_user_confirm> show_error(std::string body, std::function<void()> then)
{
    return scpGetUserConfirm({.title = "error",
                              .body = std::move(body),
                              .on_yes = then,
                              .on_no = then,
                              .isAcknowledge = true,
                              .must_show = true});
}

std::function<void()> run(Callback then)
{
    return [then] { then.run(); };
}

/// Shows the first-welcome panel of that kind again.
std::function<void()> back_to(FirstWelcome panel)
{
    return [panel] { tell_first_welcome(panel, &FirstWelcomeListener::on_attempt_over); };
}

/// Below an hour the time left is told in minutes, by a text of its own: in English it is the hours' text with
/// "minute(s)" for "hour(s)", and each other language names the unit in its own words.
std::string ban_message(Seconds left)
{
    const double hours = left / 1h;
    const bool in_minutes = hours < 0.99;
    const std::string amount = to_text(round_even(std::max(0.0, in_minutes ? left / 1min : hours)));
    return replace_all(localizedString(in_minutes ? "account_banned_minutes" : "account_banned"), "&&TIME_VALUE&&",
                       amount);
}

} // namespace

void _login::handle_failure()
{
    const bool already_exists = outcome == LoginOutcome::login_account_already_exists;
    if (already_exists && log_in_to_lost_creation()) return;
    if (already_exists && make_guest_account) {
        // Another device made up the same address at the same moment. The next attempt has a new one.
        outcome = LoginOutcome::pending;
        ++add_user_attempt;
        return start_creation();
    }
    const bool is_explained = already_exists || outcome == LoginOutcome::login_wrong_password ||
                              (outcome == LoginOutcome::login_account_doesnt_exist &&
                               return_to_first_welcome_panel == FirstWelcome::account_import);
    switch (outcome) {
    case LoginOutcome::login_account_doesnt_exist: offer_registration(); break;
    case LoginOutcome::login_account_already_exists: report_existing_account(); break;
    case LoginOutcome::login_wrong_password: report_wrong_password(); break;
    default: break;
    }

    outcome = LoginOutcome::pending;
    _player& player = the<_player>();
    importing_account = player.importing_account = player.b_unlock_loaded_import_acc = false;
    email = backup_email;
    password = backup_password;
    facebook_id = backup_fb_id;
    google_id = backup_ga_id;

    // The profile list closed when the login began, so no screen is left to go on from.
    if (from_stored_profile && !is_explained) show_error("server_error", run({this, return_to_screen}));
}

void _login::offer_registration()
{
    if (return_to_first_welcome_panel == FirstWelcome::account_import)
        scpGetUserConfirm({.owner = this,
                           .title = "error",
                           .body = "bad_account_3",
                           .on_yes = [this] { start_creation(); },
                           .on_no = [this] { go_back_to_screen(); }});
    else
        tell_first_welcome(FirstWelcome::account_import, &FirstWelcomeListener::on_account_not_found);

    make_guest_account = upgrading_account = tried_login = false;
    login_after_create = true;
    if (login_existing) iCurrentAccountIndex = the<_player>().i_acc_displayed;
    tell_sign_in(SignInAnswer::account_to_make);
}

bool _login::log_in_to_lost_creation()
{
    const bool made_by_first_transfer = global().creating_account == creation_sent_again;
    const bool is_facebook_account = global().creating_account == creation_sent && state<SignInServices>().fb_isAuth;
    if (!made_by_first_transfer && !(is_facebook_account && has_service_identity())) return false;

    global().creating_account = 0;
    outcome = LoginOutcome::pending;

    // The failed transfer has put the connection in doubt, and nothing is sent until a probe has confirmed it.
    const auto log_in = [this] { has_service_identity() ? log_in_by_service() : log_in_by_email(); };
    if (is_server_reachable())
        log_in();
    else
        after(probe_time, log_in);
    return true;
}

void _login::report_existing_account()
{
    std::function<void()> then = take_first_welcome(FirstWelcome::register_account)
                                     ? back_to(FirstWelcome::register_account)
                                     : run({this, return_to_screen});
    if (const auto dialog = show_error("bad_account_2", std::move(then)))
        dialog->dont_respawn_context = global().is_login;
}

void _login::report_wrong_password()
{
    std::function<void()> then = run({this, return_to_screen});
    if (return_to_first_welcome_panel == FirstWelcome::account_import)
        then = back_to(FirstWelcome::account_import);
    else if (simplify_login)
        then = [] {}; // The panel stays as it was, with what was typed.
    else if (!account_record(scp_get_account_index_by_uid(stored_account_in_hand())).standing.isGuest)
        // A guest never chose a password, so asking her for one would lead nowhere.
        return_after_failure_to(ReturnTo::change_password);
    else
        forget_return_to(ReturnTo::change_password);
    show_error("bad_account", std::move(then));
}

void _login::report_ban()
{
    scp_destroy_loading_gui();
    scpGetUserConfirmCustomText(
        {.title = localizedString("error_short"),
         .body = ban_message(Seconds(static_cast<double>(i_ban_ends) - static_cast<double>(unix_time()))),
         .on_yes = [] { perform_event<_mgc>(_mgc::show_profiles); },
         .on_no = [] { perform_event<_mgc>(_mgc::show_profiles); },
         .isAcknowledge = true});
    b_is_banned = false;
    i_ban_ends = -1;
    global().login_token.clear();
    the<_player>().importing_account = false;
}

} // namespace wb
