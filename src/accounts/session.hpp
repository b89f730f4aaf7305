#pragma once

#include "runtime/values.hpp"

// Ways into and out of the town.
namespace wb {

/// Starts a new learner as a guest: on the server when it can be reached, else on the device alone.
void scp_create_default_guest_account();

/// Logs the account `_login.iUID` in without the server.
void scp_offline_login();

/// Starts the login of the device's automatic-login account, as a tap on its profile would. False when there is none,
/// or right after a logout; the caller then opens the welcome terminal.
bool start_automatic_login();

/// Makes the town and its camera at the end of a login.
void scp_create_town();

/// Removes the town and has the main menu shown a second later.
void scp_reload_menu();

/// Asks the learner whether to restart the game.
void scp_restart_game();

} // namespace wb
