#pragma once

#include "runtime/ref.hpp"
#include "runtime/sprite.hpp"
#include "runtime/values.hpp"
#include "server/http/continuation.hpp"

#include <string>
#include <vector>

// The public profiles of players, kept for the whole run. A screen asks with a continuation of its own
// (`on_answer<PlayerCacheAnswer>`); when it gets nothing, it reads the cache again there, whether an answer came or
// not.

namespace wb {

class ReplyValue;

struct player_cache_entry {
    UserId iUID = 0;
    std::string social_id;
    std::string google_id; ///< Known for the learner only.
    std::string sUserName; ///< The town.
    std::string sChatName; ///< The mayor.
    int iLevel = 0;
    std::string sSocialIconLink;
    int iLocalIconIndex = 0; ///< The avatar; below 0 for a player who shows the picture at the link.
    std::string sAllianceName;
    std::int64_t iAllianceID = 0;
    bool isPendingFriendRequest = false;
    bool isFriend = false;
    Sprite sprIcon; ///< That picture, once it has arrived.
};

/// The entry, or null after asking the server for it. An entry stays where it is when a newer one replaces it.
player_cache_entry* scp_get_player_cache(UserId id, const ReplyTo& when_fetched = {});

/// Fetches several players in one request, cached or not.
void scp_get_player_cache(const std::vector<UserId>& ids, const ReplyTo& when_fetched = {});

/// Never asks the server.
player_cache_entry* scp_get_player_cache_nr(UserId id);

/// Stores one player of the server's answer.
void scp_pack_player_cache_data(const ReplyValue& player);

/// Stores the learner's own entry, unless there is one already.
void cache_own_profile();

bool scp_is_friend(UserId id);
bool scp_is_followed(UserId id);

} // namespace wb
