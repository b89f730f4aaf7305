#pragma once

#include "local_server/feature.hpp"

namespace wb::local {

/// Puts a message into the learner's inbox, for the next poll to bring: a type of 1 to 10 and its content, whose
/// fields are joined by "-". An event message (type 2) also has the detail that the game asks for when it arrives.
/// Returns the message's id.
std::int64_t post_inbox_message(Database& db, UserId user, int type, const std::string& content,
                                const Json& detail = Json::object());

/// Counts that the next poll reports once: "new_visitor", "new_follower" or "friend_request".
void add_to_poll_count(Database& db, UserId user, const std::string& count, int amount = 1);

} // namespace wb::local
