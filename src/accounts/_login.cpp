/*
 * Carries a sign-in attempt from the identity its callers fill in, through one request to the
 * server, to a result or back to the screen it came from. Logins by e-mail and by service meet in
 * send_login, which sets a timeout beside the request, so either an answer or give_up_waiting
 * moves the attempt on. The attempt's fields are shared by these steps: callers fill them before
 * they send the event. They are cleared by a reset, which go_back_to_screen delays and a new login
 * cancels.
 */
#include "accounts/_login.hpp"

#include "accounts/_facebook.hpp"
#include "accounts/account_record.hpp"
#include "accounts/front_door.hpp"
#include "accounts/fwd.hpp"
#include "accounts/registry.hpp"
#include "accounts/sign_in_listener.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/config.hpp"
#include "learning/progress.hpp"
#include "player/_player.hpp"
#include "screens/settings/settings.hpp"
#include "server/http/dispatch.hpp"
#include "server/http/requests.hpp"
#include "server/replies/account_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {

void _login::on_create()
{
    if (singleton()) return;
    scp_login_reset_defaults();
}

void _login::on_user_event(int event)
{
    switch (event) {
    case import_from_facebook: return start_facebook_import();
    case upload_answered: return count_upload_reply();
    case login_result: return take_result();
    case logout: return log_out();
    case return_to_first_welcome: resume_first_welcome(); return;
    case register_current_account: return start_registration();
    case service_login: return log_in_by_service();
    case email_login: return log_in_by_email();
    case reset: return scp_login_reset_defaults();
    case create_account: return start_creation();
    case return_to_screen: return go_back_to_screen();
    case add_device_record: return make_device_record();
    }
}

void _login::on_alarm(int number)
{
    if (number == time_out) give_up_waiting();
}

void _login::scp_login_reset_defaults()
{
    // A reset still waiting from go_back_to_screen would otherwise fire later and wipe the attempt
    // that is filled in next.
    pending_reset.cancel();
    // Assigning to the base part puts back each field of LoginAttempt and touches nothing else.
    // Fields outside the two bases have to be cleared by hand below.
    static_cast<LoginAttempt&>(*this) = {};
    static_cast<ServerPlayerData&>(*this) = {.dTown = config_text("root.R1.default_town"),
                                             .dColors = config_text("root.R1.default_town_color"),
                                             .dPlot = config_text("root.R1.default_town_plots")};
    phone_number.clear();
    s_friend_code.clear();
    progress_data = {};
}

void _login::start_facebook_import()
{
    importing_account = the<_player>().importing_account = true;
    perform_event<_facebook>(facebook_event::sign_in);
}

void _login::start_registration()
{
    close_sign_in_panel();
    close_settings_window();

    const int index = current_account_index();
    // An account that is online already is not created again; the terminal opens instead.
    if (account_record(index).standing.is_online) return open_welcome_terminal(TerminalState::register_guest, 1.5s);
    // The creation upgrades the account at this index, so both flags and the index are set before
    // it starts.
    make_guest_account = upgrading_account = true;
    iCurrentAccountIndex = index;
    start_creation();
}

void _login::log_in_by_email()
{
    send_login("tryLoginUNAP.php", {{"e", email}, {"p", password}});
}

// True exactly when log_in_by_service has something to send; a new kind of identity has to be
// added to both.
bool _login::has_service_identity() const
{
    return !facebook_id.empty() || !google_id.empty() || using_phonenum;
}

// The first identity present wins: Facebook, then Google, then the phone. With none, no request
// goes out and the timeout is turned off, so nothing is left to wait for.
void _login::log_in_by_service()
{
    importing_account = true;
    if (!facebook_id.empty()) {
        login_facebook = true;
        send_login("tryLoginService.php", {{"id", facebook_id}, {"token", service_token}});
    } else if (!google_id.empty()) {
        send_login("tryLoginService.php",
                   {{"id", google_id}, {"type", "google"}, {"email", email}, {"token", service_token}});
    } else if (using_phonenum) {
        send_login("tryLoginService.php", {{"p", perm_key}, {"phone", phone_number}, {"type", "phone"}});
    } else {
        alarm[time_out] = alarm_off;
    }
}

void _login::send_login(std::string_view api, QueryFields query)
{
    query.emplace_back("env", global().current_platform);
    query.emplace_back("ver", config_text("root.R1.version"));
    // A space becomes an underscore in each value but the phone number, the password included: "my
    // pass" goes out as "my_pass".
    for (auto& [name, value] : query)
        if (name != "phone") value = replace_all(value, " ", "_");

    // A reset left from an earlier return would clear the fields while this login is under way.
    pending_reset.cancel();
    scp_create_loading_gui();
    // An answer that did not come leaves the attempt unanswered, which the result tells from a refusal.
    const auto take_answer = [this](const std::optional<LoginAnswer>& answer) {
        if (answer) take_login_answer(*answer);
        take_result();
    };
    scp_http_request(on_answer<LoginAnswer>(self(), take_answer), api, query);
    // Tells give_up_waiting that a login timed out and not a creation.
    tried_login = true;
    alarm[time_out] = frames_in(login_timeout);
}

void _login::give_up_waiting()
{
    for (_facebook* facebook : all<_facebook>()) facebook->login_inprogress = false;
    // A first-welcome panel that waits takes the attempt back, and neither a result nor a retry
    // follows.
    if (resume_first_welcome()) return;
    forget_http_requests();
    if (tried_login) return take_result();
    // No login was sent, so the wait was for a creation: it is counted and started again.
    ++add_user_attempt;
    start_creation();
}

UserId _login::stored_account_in_hand() const
{
    // The order decides when several match: the uid in hand, then the Google id, the Facebook id,
    // and last the e-mail with its password. Only an account with an index on the device counts; 0
    // means none.
    for (const UserId uid :
         {iUID, scp_get_account_UID_by_google_id(google_id), scp_get_account_UID_by_facebook_id(facebook_id),
          scp_get_account_UID_by_email_and_password(email, password)})
        if (scp_get_account_index_by_uid(uid) != no_account) return uid;
    return 0;
}

void _login::count_upload_reply()
{
    // With 2 awaited, the first reply leaves 1 and is silent, and the second tells the listeners.
    // A reply when none is awaited tells them at once.
    if (--upload_response <= 0) tell_sign_in(&SignInListener::on_uploads_answered);
}

/// Progress that the server does not have is left alone; when no answer came, the last that came is written again.
void _login::take_recycler_progress(const std::optional<RecyclerProgressAnswer>& answer)
{
    if (answer && !answer->done) return;
    if (answer) progress_data = answer->progress_data;
    scp_write_progress_data_from_server_to_xml(progress_data);
}

void _login::go_back_to_screen()
{
    if (using_phonenum) {
        // A phone login returns to an open panel by leaving it alone.
        if (!sign_in_open()) open_welcome_terminal(TerminalState::stored_profiles);
    } else if (!resume_first_welcome()) {
        switch (return_to) {
        case ReturnTo::welcome_screen: open_welcome_terminal(TerminalState::stored_profiles); break;
        case ReturnTo::login_existing:
            // The value is copied now, since the attempt's field may have changed when the second
            // is over.
            after(1s, [again = login_existing] {
                scp_create_login_existing(screen_centre.x, screen_centre.y, layer_gui_elements, again);
            });
            break;
        case ReturnTo::create_account: reopen_account_form(AccountForm::local_account); break;
        case ReturnTo::change_password: open_password_prompt("account_exists_enter_password"); break;
        case ReturnTo::new_unap_account: after(1s, [] { reopen_account_form(AccountForm::unap_account); }); break;
        case ReturnTo::nowhere:
            // With no screen to go back to, the terminal opens only if nobody is logged in and no
            // panel is open.
            if (!global().is_login && !sign_in_open()) open_welcome_terminal();
            break;
        }
    }
    scp_destroy_loading_gui();
    // Later than the screens above that open after 1 second, so they come up before the fields are
    // cleared.
    pending_reset = event_after(1.2s, reset);
    firebase_perf_stop_trace("Login");
}

bool _login::resume_first_welcome()
{
    // Emptied before the panel is told, so that one attempt is reported over once even if the
    // panel leads back here.
    const std::optional<FirstWelcome> waiting = std::exchange(return_to_first_welcome_panel, std::nullopt);
    if (waiting) tell_first_welcome(*waiting, &FirstWelcomeListener::on_attempt_over);
    return waiting.has_value();
}

// Unlike resume_first_welcome, this leaves the panel remembered.
void _login::close_first_welcome() const
{
    if (return_to_first_welcome_panel)
        tell_first_welcome(*return_to_first_welcome_panel, &FirstWelcomeListener::on_signed_in);
}

} // namespace wb
