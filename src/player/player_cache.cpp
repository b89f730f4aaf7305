#include "player/player_cache.hpp"

#include "core/fwd.hpp"
#include "platform/http.hpp"
#include "player/_player.hpp"
#include "runtime/state.hpp"
#include "server/http/requests.hpp"
#include "server/replies/reply_value.hpp"

#include <fmt/ranges.h>

#include <algorithm>

namespace wb {
namespace {

constexpr std::size_t max_picture_bytes = 1 << 20;

struct PlayerCache {
    std::map<UserId, player_cache_entry> player_cache_map;
};

bool is_usable(UserId id)
{
    return id != 0 && id != noone;
}

/// The link is whatever another player's record says, so it gets neither our token nor more than a small picture.
void fetch_picture(UserId id, const std::string& link)
{
    if (!is_web_address(link)) return;
    http_send(Target::all<_meta>(), {.url = link, .max_reply_bytes = max_picture_bytes},
              [id, link](const HttpResponse& response) {
                  if (response.status != HttpResponse::Status::done || response.body.size() > max_picture_bytes) return;
                  player_cache_entry* entry = scp_get_player_cache_nr(id);
                  if (entry && entry->sSocialIconLink == link) entry->sprIcon = decode_sprite(response.body);
              });
}

bool lists(std::string_view id_list, UserId id)
{
    const auto ids = ReplyValue::parse(id_list)["default"].items();
    return std::ranges::count(ids, id, &ReplyValue::integer64) > 0;
}

} // namespace

player_cache_entry* scp_get_player_cache(UserId id, const Callback& when_fetched)
{
    player_cache_entry* entry = scp_get_player_cache_nr(id);
    if (!entry) scp_get_player_cache(std::vector{id}, when_fetched);
    return entry;
}

void scp_get_player_cache(const std::vector<UserId>& ids, const Callback& when_fetched)
{
    if (std::ranges::none_of(ids, is_usable)) return;
    scp_http_request(when_fetched, "getPlayerCacheData.php", {{"id", fmt::format("{}", fmt::join(ids, ","))}});
}

player_cache_entry* scp_get_player_cache_nr(UserId id)
{
    auto& entries = state<PlayerCache>().player_cache_map;
    const auto found = entries.find(id);
    return found == entries.end() ? nullptr : &found->second;
}

void scp_pack_player_cache_data(const ReplyValue& player)
{
    if (player["iLevel"].text().empty()) return;
    const UserId id = player["iUID"].integer64();
    player_cache_entry& entry = state<PlayerCache>().player_cache_map[id];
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
    if (entry.iLocalIconIndex < 0) fetch_picture(id, entry.sSocialIconLink);
}

void cache_own_profile()
{
    const _player& player = the<_player>();
    if (scp_get_player_cache_nr(player.iUID)) return;
    state<PlayerCache>().player_cache_map[player.iUID] = {.iUID = player.iUID,
                                                          .social_id = player.i_curent_acc_fbid,
                                                          .google_id = player.i_curent_acc_gaid,
                                                          .sUserName = player.s_curent_acc_city,
                                                          .sChatName = player.s_curent_acc_chat,
                                                          .iLevel = player.iLevel,
                                                          .sSocialIconLink = player.s_current_avatar_link,
                                                          .iLocalIconIndex = player.i_curent_acc_avatar};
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
