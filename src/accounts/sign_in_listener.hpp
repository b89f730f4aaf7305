#pragma once

#include <string_view>

// How an attempt to sign in goes, told to the screens that started it. The login controller and the social sign-ins
// declare what they pass here; the welcome screens (`screens/login/`) inherit these and keep their own state.
namespace wb {

/// What the server made of a login that the sign-in panel sent.
enum class SignInAnswer {
    signed_in,       ///< The account is there and the learner is in it.
    account_to_make, ///< No such account: the panel goes on to register one with what was just tried.
};

/// Inherited by the sign-in panel, which every way into an account starts from.
class SignInListener {
public:
    virtual void on_login_answered(SignInAnswer answer) = 0;
    /// Every upload that the attempt waited for has been answered.
    virtual void on_uploads_answered() = 0;
    /// The login is over and the learner is in her town; the panel goes on or closes, as its way in wants.
    virtual void on_logged_in() = 0;
    /// The signed-in guest's account is linked to her Facebook or Google account and registered.
    virtual void on_service_linked() = 0;
    /// The Facebook sign-in failed; a new account is no longer being made.
    virtual void on_facebook_failed() = 0;
    /// The Google sign-in gave who she is there.
    virtual void on_google_identity(std::string_view email, std::string_view google_id, std::string_view token) = 0;
    /// The server refused to register the guest with that Google account.
    virtual void on_google_refused() = 0;
    /// "fb" or "google" while such a service is being linked; otherwise the panel's own way in, or empty.
    virtual std::string_view chosen_way() const = 0;

protected:
    ~SignInListener() = default;
};

/// The two panels that greet a new guest in her town.
enum class FirstWelcome { account_import, register_account };

/// Inherited by both first-welcome panels, which hide behind the loading popup while their attempt runs.
class FirstWelcomeListener {
public:
    virtual FirstWelcome first_welcome() const = 0;
    /// The attempt failed or was given up: the panel shows again.
    virtual void on_attempt_over() = 0;
    /// The attempt succeeded: the set of panels ends.
    virtual void on_signed_in() = 0;
    /// The server knows no account by what was typed.
    virtual void on_account_not_found() {}

protected:
    ~FirstWelcomeListener() = default;
};

/// Tells the sign-in panel, when it is open.
void tell_sign_in(void (SignInListener::*heard)());
void tell_sign_in(SignInAnswer answer);

/// Tells the first-welcome panel of that kind, when it is open.
void tell_first_welcome(FirstWelcome panel, void (FirstWelcomeListener::*heard)());

/// Whether the sign-in panel is open, and the way it was asked to sign in by.
bool sign_in_open();
std::string_view sign_in_way();

} // namespace wb
