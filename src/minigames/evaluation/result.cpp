/*
 * Books a finished placement test, first on the player's own record and then on the server. The
 * local save comes before the online check, so a result reached offline is kept.
 */
#include "minigames/evaluation/result.hpp"

#include "core/_mgc.hpp"
#include "minigames/evaluation/rules.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/stars.hpp"
#include "player/_player.hpp"
#include "player/player_answers.hpp"
#include "player/uploads.hpp"
#include "rewards/rewards.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"

namespace wb {

void save_placement(int level)
{
    constexpr int boosts_per_level = 20;
    _player& player = the<_player>();
    const std::int64_t now = unix_time() + the<_mgc>().day_added_in_sec;
    player.b_current_play_eval = player.cur_cefr_level = level;
    // The same time goes into the history and the score request, so both carry one timestamp.
    player.dEval = with_evaluation(player.dEval, level, now);
    player.force_eval_game = false;
    // The reward counts levels from 0, the boosts from 1: level 3 passes 2 and 3 * 20 = 60 boosts.
    const int stars = scp_mg_reward_star(placement_game, level - 1, {.boosts = boosts_per_level * level, .pay = true});
    if (is_notification_available("eval")) withdraw_notification("eval", Refresh::later);
    player.user_event(_player::save);

    if (!is_online()) return note_offline_play(player);
    const std::string uid = std::to_string(player.iUID);
    scp_http_request(
        {}, "setPlayerScore.php",
        {{"id", uid}, {"mg_no", "0"}, {"score", std::to_string(stars)}, {"timestamp", std::to_string(now)}});
    scp_http_request_post(saved_by_player<Acknowledgement>(player), "set_player_eval_data.php",
                          {{"id", uid}, {"djson", player.dEval}});
}

} // namespace wb
