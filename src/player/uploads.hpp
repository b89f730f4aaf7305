#pragma once

#include "player/fwd.hpp"

// Keeps the server's copy of the player up to date. A change that cannot be sent counts as play offline.

namespace wb {

void upload_xp(_player& player);
void upload_cash(_player& player);
void upload_specials(_player& player);

/// Marks the account, so that its data goes to the server before its next login there.
void note_offline_play(_player& player);

} // namespace wb
