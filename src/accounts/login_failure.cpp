#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "accounts/sign_in_screens.hpp"
#include "accounts/sign_in_services.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "screens/login/fwd.hpp"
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

Ref<p_gui_user_confirm> show_error(std::string body, const Callback& then)
{
    return scpGetUserConfirm({.t__ = then.target,
                              .title = "error",
                              .body = std::move(body),
                              .yes_event_user = then.event,
                              .no_event_user = then.event,
                              .isAcknowledge = true,
                              .must_show = true});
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
    if (login_account_already_exists && log_in_to_lost_creation()) return;
    if (login_account_already_exists && make_guest_account) {
        // Another device made up the same address at the same moment. The next attempt has a new one.
        login_failed = login_account_already_exists = false;
        ++add_user_attempt;
        return start_creation();
    }
    const bool is_explained = login_account_already_exists || login_wrong_password ||
                              (login_account_doesnt_exist && return_to_first_welcome_account_doesnt_exist_import);
    if (login_account_doesnt_exist) offer_registration();
    if (login_account_already_exists) report_existing_account();
    if (login_wrong_password) report_wrong_password();

    login_failed = login_account_doesnt_exist = login_account_already_exists = login_wrong_password = false;
    _player& player = the<_player>();
    importing_account = player.importing_account = player.b_unlock_loaded_import_acc = false;
    email = backup_email;
    password = backup_password;
    facebook_id = backup_fb_id;
    google_id = backup_ga_id;

    // The profile list closed when the login began, so no screen is left to go on from.
    if (from_stored_profile && !is_explained) show_error("server_error", {this, return_to_screen});
}

void _login::offer_registration()
{
    if (return_to_first_welcome_account_doesnt_exist_import)
        scpGetUserConfirm({.t__ = this,
                           .title = "error",
                           .body = "bad_account_3",
                           .yes_event_user = create_account,
                           .no_event_user = return_to_screen});
    else
        perform_event<gui_first_welcome_account_import>(first_welcome_event::account_not_found);

    make_guest_account = upgrading_account = tried_login = false;
    login_after_create = true;
    if (login_existing) iCurrentAccountIndex = the<_player>().i_acc_displayed;
    for_each_as<SignInPanelReply>(Target::all<gui_simplify_login>(), [](SignInPanelReply& panel) {
        panel.is_login_good = panel.is_new_login = panel.first_welcome = true;
    });
    perform_event<gui_simplify_login>(sign_in_event::login_answered);
}

bool _login::log_in_to_lost_creation()
{
    const bool made_by_first_transfer = global().creating_account == creation_sent_again;
    const bool is_facebook_account = global().creating_account == creation_sent && state<SignInServices>().fb_isAuth;
    if (!made_by_first_transfer && !(is_facebook_account && has_service_identity())) return false;

    global().creating_account = 0;
    login_failed = login_account_already_exists = false;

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
    const Callback then =
        std::exchange(return_to_first_welcome_account_doesnt_exist_register, false)
            ? Callback{Target::all<gui_first_welcome_register_account>(), first_welcome_event::show_again}
            : Callback{this, return_to_screen};
    if (const auto dialog = show_error("bad_account_2", then)) dialog->dont_respawn_context = global().is_login;
}

void _login::report_wrong_password()
{
    Callback then{this, return_to_screen};
    if (return_to_first_welcome_account_doesnt_exist_import)
        then = {Target::all<gui_first_welcome_account_import>(), first_welcome_event::show_again};
    else if (simplify_login)
        then = {Target::all<gui_simplify_login>(), sign_in_event::back_from_error};
    else
        // A guest never chose a password, so asking her for one would lead nowhere.
        return_to_change_password =
            !account_record(scp_get_account_index_by_uid(stored_account_in_hand())).standing.isGuest;
    show_error("bad_account", then);
}

void _login::report_ban()
{
    scp_destroy_loading_gui();
    scpGetUserConfirmCustomText(
        {.t__ = Target::all<_mgc>(),
         .title = localizedString("error_short"),
         .body = ban_message(Seconds(static_cast<double>(i_ban_ends) - static_cast<double>(unix_time()))),
         .yes_event_user = _mgc::show_profiles,
         .no_event_user = _mgc::show_profiles,
         .isAcknowledge = true});
    b_is_banned = false;
    i_ban_ends = -1;
    global().login_token.clear();
    the<_player>().importing_account = false;
}

} // namespace wb
