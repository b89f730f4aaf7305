#pragma once

#include "runtime/time.hpp"

#include <string_view>

// The front door as the floors below the screens see it: the welcome terminal, the sign-in panels that it leads to and
// the picture behind them. The logins, the device's accounts, the content and the town open and change them through
// these; the welcome screens (`screens/login/`) define them.
namespace wb {

/// What the welcome terminal hosts.
enum class TerminalState {
    none = -1,
    first_start = 0,
    sign_in = 1,
    stored_profiles = 2,
    register_guest = 3,
    link_school = 4,
};

/// Opens the welcome terminal in that state after the delay; one that is open already changes to it.
void open_welcome_terminal(TerminalState state, Seconds delay = 0s);

/// Opens it with the stored profiles, or with the first-start choice on a device that has none.
void open_welcome_terminal();

/// Replaces an open terminal by a fresh one in the same state, after new content was unpacked.
void renew_welcome_terminal();

/// Has an open list of profiles read its accounts again.
void refresh_profile_list();

/// The same after the device's accounts changed under the front door: without an open list, the terminal turns to the
/// stored profiles.
void show_changed_profiles();

/// The older screens that make an account, which a failed creation opens again.
enum class AccountForm { local_account, unap_account };
void reopen_account_form(AccountForm form);

/// Closes the sign-in panel, and the welcome screen that a login leaves behind.
void close_sign_in_panel();
void close_welcome_screen();

/// Opens the e-mail sign-in panel, which hands `login_existing` on with its sign-in.
void scp_create_login_existing(double x, double y, int layer, bool login_existing);

/// Asks for the password again after the server refused the stored one; the prompt says the text of the key.
void open_password_prompt(std::string_view prompt_key);

/// The picture that stands behind the welcome screens, and in their place until the town is there.
void show_login_backdrop();
void hide_login_backdrop();

/// The main menu's foreground and its sound switch, which the town no longer needs once it is on its way.
void remove_main_menu_foreground();

/// Greets the town's new guest, when it was made online without the first tutorial (which offers its own way to
/// register), and offers her to register or to bring in the account she has.
void greet_new_guest_in_town();

} // namespace wb
