#pragma once

#include "accounts/sign_in_listener.hpp"
#include "runtime/ref.hpp"
#include "runtime/time.hpp"
#include "runtime/values.hpp"
#include "server/replies/social_replies.hpp"

#include <algorithm>
#include <optional>
#include <string>

namespace wb {

/// What the server holds of a learner's play, as a successful login brings it.
struct ServerPlayerData {
    double iXp = 0;
    int iLevel = 1;
    double iCash = 0;
    double iSpecial1 = 0;
    double iSpecial2 = 0;
    bool iNameHint = false;
    std::string dTown;
    std::string dColors;
    std::string dPlot;
    std::string dActiveJobs;
    int iActiveJobsCount = 0;
    std::string dEval;
    PlayerSocial social;
};

/// How the server answered the attempt. The last three are failures too.
enum class LoginOutcome {
    pending,
    login_success,
    login_failed,
    login_account_doesnt_exist,
    login_account_already_exists,
    login_wrong_password,
};

/// The screen that a failed attempt goes back to. When several would do, the one listed first wins, so an attempt
/// only ever moves up this list (`return_after_failure_to`).
enum class ReturnTo {
    welcome_screen, ///< The welcome terminal's stored profiles.
    login_existing, ///< The e-mail sign-in.
    create_account, ///< The older local-account screen.
    change_password,
    new_unap_account, ///< The older e-mail registration.
    nowhere,
};

/// One attempt to log in or to create an account. A caller sets the fields it needs and relies on the reset for the
/// rest. The phone number is the mirror's `phone_number`.
struct LoginAttempt {
    // Who.
    UserId iUID = 0;
    std::string email;
    std::string password; ///< Plain before an account is created; the digest for a login.
    std::string facebook_id;
    std::string google_id;
    std::string service_token; ///< What the server checks with Facebook or Google; the bare id proves nothing.
    std::string perm_key;
    bool using_phonenum = false;
    std::string username; ///< The mayor's name.
    std::string city_name;
    int avatar_id = 0;

    // Put back after a failure.
    std::string backup_email;
    std::string backup_password;
    std::string backup_fb_id;
    std::string backup_ga_id;

    // What kind of attempt.
    bool make_guest_account = false;
    bool make_offline_account = false;
    bool upgrading_account = false; ///< The record `iCurrentAccountIndex` moves to the new server account.
    bool importing_account = false; ///< A server account is brought onto this device.
    bool login_after_create = false;
    bool login_existing = false;
    bool from_stored_profile = false;
    bool simplify_login = false; ///< The sign-in panel started it.
    bool login_facebook = false;
    bool login_offline = false;
    bool new_user = false;
    bool show_first_welcome = false;
    bool give_starting_funds = false;
    bool set_to_autologin = false;
    bool stop_autologin = false; ///< Left by a logout, so that the menu does not log straight in again.
    bool generate_empty_town_data = false;
    bool facebook_link_error = false;
    bool changing_password = false; ///< The password prompt signs in again; no device copy stands in when unanswered.
    std::string new_password;       ///< Stored as the account's password once the sign-in succeeds.

    // How it stands.
    bool tried_login = false;
    LoginOutcome outcome = LoginOutcome::pending;
    int add_user_attempt = 0;
    Seconds login_timeout = 10s;
    int upload_response = 0;       ///< Replies that an upgrade still waits for.
    bool keep_device_copy = false; ///< The player data in the login reply is not to be taken.
    bool b_is_banned = false;
    std::int64_t i_ban_ends = -1; ///< Seconds since 1970.
    bool has_reward = false;
    int iStreak = 0;

    // Where to return after a failure. A first-welcome panel that started the attempt hears its outcome before any
    // screen is returned to.
    ReturnTo return_to = ReturnTo::nowhere;
    std::optional<FirstWelcome> return_to_first_welcome_panel;

    int iCurrentAccountIndex = 0;
    int oldAccountIndex = -1; ///< The record being upgraded.
    Callback callback;        ///< Runs once at the end of an upgrade.

    bool login_success() const { return outcome == LoginOutcome::login_success; }
    bool login_failed() const { return outcome >= LoginOutcome::login_failed; }

    /// Keeps the screen that is higher on the list, if one is set already.
    void return_after_failure_to(ReturnTo screen) { return_to = std::min(return_to, screen); }
    /// Forgets that screen, if it is the one.
    void forget_return_to(ReturnTo screen)
    {
        if (return_to == screen) return_to = ReturnTo::nowhere;
    }
    /// Whether the first-welcome panel of that kind waits for the outcome; it stops waiting.
    bool take_first_welcome(FirstWelcome panel)
    {
        if (return_to_first_welcome_panel != panel) return false;
        return_to_first_welcome_panel.reset();
        return true;
    }
};

} // namespace wb
