#include "player/uploads.hpp"

#include "accounts/registry.hpp"
#include "player/_player.hpp"
#include "server/http/requests.hpp"

namespace wb {
namespace {

constexpr Seconds upload_delay = 0.05s;

enum class Method { get, post };

void upload(_player& player, std::string_view api, QueryFields fields, Method method = Method::get)
{
    fields.insert(fields.begin(), {"id", std::to_string(player.iUID)});
    player.after(upload_delay, [&player, api, fields = std::move(fields), method] {
        const Callback callback{&player, _player::answered};
        if (!is_online()) {
            // The server's copy is now behind, and must not win the next comparison of save times.
            player.LastSave = unix_time();
            if (!account_flag(current_account_index(), "played_offline")) note_offline_play(player);
        } else if (method == Method::get) {
            scp_http_request(callback, api, fields);
        } else {
            scp_http_request_post(callback, api, fields);
        }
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

void upload_all_progress(_player& player)
{
    upload_xp(player);
    upload_cash(player);
    upload_specials(player);
    upload(player, "setPlayerTown.php", {{"sp", player.dTown}}, Method::post);
    upload(player, "setPlayerPlots.php", {{"sp", player.dPlot}}, Method::post);
    upload(player, "setPlayerColors.php", {{"sp", player.dColors}}, Method::post);
    upload(player, "setPlayerTimers.php",
           {{"sp", player.dActiveJobs}, {"vp", std::to_string(player.iActiveJobsCount)}});
}

void note_offline_play(_player& player)
{
    player.played_while_logged_out = true;
    const RegistryBatch together;
    scp_set_account_value("played_offline", 1);
    scp_set_account_value("need_upload_data", 1);
}

} // namespace wb
