#pragma once

#include "local_server/feature.hpp"

#include <string>

namespace wb::local {

/// The learner's counts and id lists, as the login's sections "SocialStats", "Following", "Followers", "Friends" and
/// "FriendRequests" carry them.
Json social_sections(Database& db, UserId user);

/// The friend code that the server gives the player, made at random the first time: eight letters and digits, none
/// that a child could mistake for another. Nobody can work out another's code from her id.
std::string friend_code_of(Database& db, UserId user);

/// Whether the two are friends, and whether `from` has asked `to` and is still waiting.
bool are_friends(Database& db, UserId one, UserId other);
bool has_pending_request(Database& db, UserId from, UserId to);

} // namespace wb::local
