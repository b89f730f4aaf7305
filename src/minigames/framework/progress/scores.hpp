#pragma once

#include "player/save_sections.hpp"
#include "runtime/ref.hpp"
#include "runtime/values.hpp"
#include "server/http/continuation.hpp"

#include <vector>

namespace wb {

// A score goes to the server, or waits in the save's list of stored scores until it can.

/// Posts the score of a game that has just ended, and keeps it unless the server confirms it.
void post_mg_score(int mg, int score);

/// Keeps a score above 0 for later.
void scp_save_mg_score(int mg, int score);

/// The waiting entries, oldest first.
std::vector<StoredScore> kept_scores(UserId uid);
void forget_score(UserId uid, const StoredScore& entry);
void send_score(UserId uid, const StoredScore& entry, const ReplyTo& reply_to);

} // namespace wb
