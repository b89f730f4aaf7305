/*
 * Checks the learner's names, and saves names and avatar to the live player, the account record,
 * the player's cache entry and the server. The local copies are written first, then upload() sends
 * one request for each field. Offline, the local copies change all the same and upload() only
 * notes the offline play.
 */
#include "screens/social/profile/identity.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/text.hpp"
#include "player/_player.hpp"
#include "player/player_answers.hpp"
#include "player/player_cache.hpp"
#include "player/uploads.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"

namespace wb {
namespace {

void upload(std::string_view endpoint, const std::string& field, const std::string& value)
{
    _player& player = the<_player>();
    if (!is_online()) return note_offline_play(player);
    scp_http_request(heard_by_player<Acknowledgement>(player), endpoint,
                     {{"id", std::to_string(player.iUID)}, {field, value}});
}

} // namespace

bool is_city_name(std::string_view name)
{
    return !scp_name_valid(name);
}

bool is_mayor_name(std::string_view name)
{
    // Lower-cased so that "Admin" and "ADMIN" are refused too. Only the whole name is compared, so
    // "admins" gets past this test.
    const std::string lower = to_lower(name);
    return is_city_name(name) && lower != "admin" && lower != "administrator";
}

void save_names(const std::string& mayor, const std::string& city)
{
    _player& player = the<_player>();
    player.s_curent_acc_chat = mayor;
    player.s_curent_acc_city = city;
    change_current_account([&](AccountRecord& record) {
        record.profile.chat = mayor;
        record.profile.city = city;
    });
    // The lookup can give null, and the cache is then left alone. The city is stored as sUserName,
    // matching the setPlayerUserName.php request below.
    if (player_cache_entry* own = scp_get_player_cache_nr(player.iUID)) {
        own->sChatName = mayor;
        own->sUserName = city;
    }
    upload("setPlayerChatName.php", "name", mayor);
    upload("setPlayerUserName.php", "name", city);
}

void save_avatar(int avatar)
{
    _player& player = the<_player>();
    player.i_curent_acc_avatar = avatar;
    change_current_account([avatar](AccountRecord& record) { record.profile.avatar = avatar; });
    if (player_cache_entry* own = scp_get_player_cache_nr(player.iUID)) own->iLocalIconIndex = avatar;
    upload("setPlayerAvatarIndex.php", "index", std::to_string(avatar));
}

} // namespace wb
