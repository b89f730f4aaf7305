#include "player/uploads.hpp"

#include "accounts/account_upload.hpp"
#include "accounts/registry.hpp"
#include "player/_player.hpp"
#include "server/http/requests.hpp"

namespace wb {
namespace {

constexpr Seconds upload_delay = 0.05s;

void upload(_player& player, std::string_view api, QueryFields fields)
{
    fields.insert(fields.begin(), {"id", std::to_string(player.iUID)});
    player.after(upload_delay, [&player, api, fields = std::move(fields)] {
        if (scp_http_request({&player, _player::answered}, api, fields) != request_refused) return;

        // The server's copy is now behind, and must not win the next comparison of save times.
        player.LastSave = unix_time();
        if (!account_flag(current_account_index(), "played_offline")) note_offline_play(player);
    });
}

} // namespace

void upload_xp(_player& player)
{
    upload(player, "setPlayerXP.php", {{"xp", to_text(player.iXp)}, {"level", std::to_string(player.iLevel)}});
}

void upload_cash(_player& player)
{
    upload(player, "setPlayerCash.php", {{"cash", to_text(player.iCash)}});
}

void upload_specials(_player& player)
{
    upload(player, "setPlayerSpecial.php", {{"sp", to_text(player.iSpecial1)}, {"spp", to_text(player.iSpecial2)}});
}

void note_offline_play(_player& player)
{
    player.played_while_logged_out = true;
    if (const int index = current_account_index(); index != no_account) mark_as_not_uploaded(index);
}

} // namespace wb
