#pragma once

#include "ui/dialogs/p_gui_user_confirm.hpp"

// The "don't show again" boxes of the questions whose answer the player keeps.
namespace wb {

/// Under the question whether to go home from a visit: it starts as stored, and is kept in the player and the account.
NeverShowAgain never_show_return_home();

/// Under the reminder to turn the voice on: it starts ticked.
NeverShowAgain never_show_voice_reminder();

} // namespace wb
