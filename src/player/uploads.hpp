#pragma once

#include "player/fwd.hpp"

// Keeps the server's copy of the player up to date. A change that cannot be sent counts as play offline. One that
// is saved before the server has confirmed it is noted in the account, so that the next login sends it again.

namespace wb {

void upload_xp(_player& player);
void upload_cash(_player& player);
void upload_specials(_player& player);
/// The plays that count towards unlocking each game of the catalogue; the games' progress defines it, for only it
/// knows the catalogue.
void scp_upload_mg_unlock_progress();

/// For every save: notes whether it holds a value that the server has not confirmed.
void note_unconfirmed_values(int account_index);

/// For every login: turns that note into a mark, unless another device has saved since.
void recall_unconfirmed_values(int account_index);

/// Marks the account, so that its data goes to the server before its next login there.
void note_offline_play(_player& player);

} // namespace wb
