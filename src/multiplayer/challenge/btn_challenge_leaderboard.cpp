#include "multiplayer/challenge/btn_challenge_leaderboard.hpp"

#include "player/player_cache.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/screens_above.hpp"
#include "town/town.hpp"

namespace wb {

namespace {
const plays<btn_challenge_leaderboard> plays_leaderboard_challenge_button{leaderboard_challenge_button};
} // namespace

void btn_challenge_leaderboard::on_dispatch()
{
    if (is_imploding) return;
    // A player who is not known yet is asked for; the challenge fills in her name once she is known.
    if (const player_cache_entry* player = scp_get_player_cache(challengee_id)) {
        challengee_name = player->sChatName;
        challengee_av = player->iLocalIconIndex;
    } else {
        Analytics_SendEvent("error_gui_people_detail");
    }
    if (const auto town = first<_town>()) {
        town->challengee_id = challengee_id;
        town->challengee_name = challengee_name;
        town->challengee_av = challengee_av;
    }
    tell_target();
    tell_parent();
}

} // namespace wb
