#pragma once

// Ways into and out of the town.
namespace wb {

/// Starts a new learner as a guest: on the server when it can be reached, else on the device alone.
void scp_create_default_guest_account();

/// Logs the account `_login.iUID` in without the server.
void scp_offline_login();

/// Whether the server can be reached and answers quickly enough for a login.
bool server_is_usable();

/// Logs in to a record of this device: by the way the account was made, or offline when the server is not usable or
/// does not know it. What was played offline is uploaded before the learner is let in.
void log_in_stored_account(int index);

/// Starts the login of the device's automatic-login account, as a tap on its profile would. False when there is none,
/// or right after a logout; the caller then opens the welcome terminal.
bool start_automatic_login();

/// Makes the town and its camera at the end of a login.
void scp_create_town();

/// Removes the town and has the main menu shown a second later.
void scp_reload_menu();

} // namespace wb
