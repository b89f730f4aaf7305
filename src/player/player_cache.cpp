/*
 * Keeps the profiles of players met in the game, so that they can be shown without asking the
 * server each time. A lookup that misses sends a request, scp_pack_player_cache_data files a
 * player from a reply, and pictures follow later on their own. Ids the server does not know are
 * remembered apart and not asked for again.
 */
#include "player/player_cache.hpp"

#include "core/fwd.hpp"
#include "platform/http.hpp"
#include "player/_player.hpp"
#include "runtime/state.hpp"
#include "server/http/requests.hpp"
#include "server/http/web_pictures.hpp"
#include "server/replies/reply_value.hpp"

#include <fmt/ranges.h>

#include <algorithm>
#include <iterator>
#include <set>

namespace wb {
namespace {

struct PlayerCache {
    std::map<UserId, player_cache_entry> player_cache_map;
    std::set<UserId> unknown; ///< The server knows no such player: asking again would bring the same answer.
};

bool is_usable(UserId id)
{
    // Drops the ids that stand for nobody as well as those known to be missing.
    return id != 0 && id != noone && !state<PlayerCache>().unknown.contains(id);
}

/// The link is whatever another player's record says: it is fetched only from the hosts the game trusts with
/// pictures, without our token, and no larger than a small picture.
void fetch_picture(UserId id, const std::string& link)
{
    if (!is_allowed_picture_address(link)) return;
    fetch_web_picture(Target::all<_meta>(), link, [id, link](Sprite picture) {
        // The entry is looked up again when the picture arrives, as it may have been rewritten
        // meanwhile. Comparing the links keeps a late picture off an entry that now has another
        // one, and a failed picture leaves the icon alone.
        player_cache_entry* entry = scp_get_player_cache_nr(id);
        if (entry && entry->sSocialIconLink == link && picture) entry->sprIcon = picture;
    });
}

bool lists(std::string_view id_list, UserId id)
{
    // The list is JSON text with the ids under "default": {"default":[12,34]} holds 12 but not 3.
    // It is parsed anew on each call.
    const auto ids = ReplyValue::parse(id_list)["default"].items();
    return std::ranges::count(ids, id, &ReplyValue::integer64) > 0;
}

} // namespace

// Returns null on a miss even though a request goes out; the caller has to look again once
// when_fetched is answered.
player_cache_entry* scp_get_player_cache(UserId id, const ReplyTo& when_fetched)
{
    player_cache_entry* entry = scp_get_player_cache_nr(id);
    if (!entry && is_usable(id)) scp_get_player_cache(std::vector{id}, when_fetched);
    return entry;
}

void scp_get_player_cache(const std::vector<UserId>& ids, const ReplyTo& when_fetched)
{
    std::vector<UserId> asked;
    std::ranges::copy_if(ids, std::back_inserter(asked), is_usable);
    // With nothing left to ask for, no request is made and when_fetched is not used. Ids already
    // cached are not filtered out, so this overload also refreshes them: 0, 12 and 34 ask for
    // "12,34".
    if (asked.empty()) return;
    scp_http_request(when_fetched, "getPlayerCacheData.php", {{"id", fmt::format("{}", fmt::join(asked, ","))}});
}

// Never asks the server. The pointer stays good while other players are added, since a std::map
// does not move its entries.
player_cache_entry* scp_get_player_cache_nr(UserId id)
{
    auto& entries = state<PlayerCache>().player_cache_map;
    const auto found = entries.find(id);
    return found == entries.end() ? nullptr : &found->second;
}

void scp_pack_player_cache_data(const ReplyValue& player)
{
    const UserId id = player["iUID"].integer64();
    // A reply without a level marks a player the server does not know. An entry cached earlier is
    // left in place.
    if (player["iLevel"].text().empty()) {
        state<PlayerCache>().unknown.insert(id);
        return;
    }
    player_cache_entry& entry = state<PlayerCache>().player_cache_map[id];
    // Replaces the entry whole, so fields not named here, such as google_id and sprIcon, return to
    // their defaults.
    entry = {.iUID = id,
             .social_id = player["social_id"].text(),
             .sUserName = player["sUserName"].text(),
             .sChatName = player["sChatName"].text(),
             .iLevel = player["iLevel"].integer(),
             .sSocialIconLink = player["sSocialIconLink"].text(),
             .iLocalIconIndex = player["iLocalIconIndex"].integer(),
             .sAllianceName = player["sAllianceName"].text(),
             .iAllianceID = player["iAllianceID"].integer64(),
             .isPendingFriendRequest = player["isPendingFriendRequest"].flag(),
             .isFriend = player["isFriend"].flag()};
    // A negative index means that the picture comes from the link; otherwise nothing is fetched.
    if (entry.iLocalIconIndex < 0) fetch_picture(id, entry.sSocialIconLink);
}

void cache_own_profile()
{
    const _player& player = the<_player>();
    // An entry that exists is kept, even if the player's own fields have changed since.
    if (scp_get_player_cache_nr(player.iUID)) return;
    state<PlayerCache>().player_cache_map[player.iUID] = {.iUID = player.iUID,
                                                          .social_id = player.i_curent_acc_fbid,
                                                          .google_id = player.i_curent_acc_gaid,
                                                          .sUserName = player.s_curent_acc_city,
                                                          .sChatName = player.s_curent_acc_chat,
                                                          .iLevel = player.iLevel,
                                                          .sSocialIconLink = player.s_current_avatar_link,
                                                          .iLocalIconIndex = player.i_curent_acc_avatar};
    // Comes after the entry is stored, because the picture is dropped if no entry with this link
    // is found on its arrival.
    fetch_picture(player.iUID, player.s_current_avatar_link);
}

bool scp_is_friend(UserId id)
{
    return lists(the<_player>().dFriends, id);
}

bool scp_is_followed(UserId id)
{
    return lists(the<_player>().dFollowing, id);
}

} // namespace wb
