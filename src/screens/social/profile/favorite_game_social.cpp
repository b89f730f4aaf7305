/*
 * Starts a duel with the player whose favourite game was tapped. A tap does nothing while a
 * challenge window exists, when the tile is not clickable, or when no player is set.
 */
#include "screens/social/profile/favorite_game_social.hpp"

#include "multiplayer/challenge/gui_challenge_mg.hpp"
#include "screens/social/friends/gui_social.hpp"
#include "town/town.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr int games_for_duels[] = {7, 10, 4, 5};

} // namespace

void favorite_game_social::on_dispatch()
{
    if (exists<gui_challenge_mg>() || !clickable || user_id == 0) return;
    Super::on_dispatch();
    // A game outside the list goes through the town, which gets the challenged player's details
    // before the event that opens the challenge.
    if (std::ranges::count(games_for_duels, mg_id) == 0) {
        _town& town = the<_town>();
        town.challenge_called_from_fav_games = true;
        town.challengee_id = user_id;
        town.challengee_av = avatar_id;
        town.challengee_name = player_name;
        town.user_event(town_event::open_challenge);
    } else {
        scp_challenge_player_to_minigame(layer_challenge_dialog, user_id, player_name, avatar_id, mg_id);
    }
    // An open social hub is closed; the event would open a closed one again.
    if (const auto hub = first<gui_social>(); hub && !hub->closed) hub->user_event(p_window::open_or_close);
}

} // namespace wb
