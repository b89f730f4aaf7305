/*
 * Passes the outcome of a sign-in attempt to whichever panels are listening, so callers need not
 * check first that one is open.
 */
#include "accounts/sign_in_listener.hpp"

#include "runtime/listeners.hpp"

namespace wb {

void tell_sign_in(void (SignInListener::*heard)())
{
    tell_listeners<SignInListener>([heard](SignInListener& panel) { (panel.*heard)(); });
}

void tell_sign_in(SignInAnswer answer)
{
    tell_listeners<SignInListener>([answer](SignInListener& panel) { panel.on_login_answered(answer); });
}

void tell_first_welcome(FirstWelcome kind, void (FirstWelcomeListener::*heard)())
{
    tell_listeners<FirstWelcomeListener>([kind, heard](FirstWelcomeListener& panel) {
        // Both kinds of panel share one listener type, so the kind is compared here to leave the
        // other untouched.
        if (panel.first_welcome() == kind) (panel.*heard)();
    });
}

bool sign_in_open()
{
    return has_listener<SignInListener>();
}

std::string_view sign_in_way()
{
    // Stays empty when no panel is open.
    std::string_view way;
    tell_listeners<SignInListener>([&way](const SignInListener& panel) { way = panel.chosen_way(); });
    return way;
}

} // namespace wb
