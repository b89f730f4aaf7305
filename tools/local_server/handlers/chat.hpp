#pragma once

#include "local_server/feature.hpp"

#include <string>

namespace wb::local {

/// Whether the player may not chat at that time (seconds since 1970), and until when a ban runs (0 for none).
bool is_chat_banned(Database& db, UserId user, std::int64_t now);
std::int64_t chat_ban_end(Database& db, UserId user);

/// Bars the player from both chats until then, for the reason given.
void ban_from_chat(Database& db, UserId user, std::int64_t until, const std::string& reason);

} // namespace wb::local
