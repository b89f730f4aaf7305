#include "player/mission_requests.hpp"

#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "player/mission_progress.hpp"
#include "server/http/game_data.hpp"

#include <nlohmann/json.hpp>

namespace wb {

void request_mission_lists(_player& player)
{
    const Callback answered{&player, _player::answered};
    if (player.alliance.alliance_id > 0) {
        get_game_data({&player, _player::alliance_missions_arrived}, {"alliance_mission", "list"},
                      Json{{"alliance_id", player.alliance.alliance_id}});
        if (const std::int64_t creator = player.alliance.alliance_creator.alliance_member_id; creator != 0)
            get_game_data(answered, {"alliance_member", "get", creator});
    }
    get_game_data(answered, {"user_mission", "list"});
    get_game_data(answered, {"mission_rewards", "list"});
}

void report_consecutive_login(const _player& player)
{
    if (player.is_online_login && std::chrono::seconds(unix_time() - player.LastLoginTime) >= 24h)
        report_mission_progress_after(1s, "login_consecutive_day", 1);
}

void count_gifts_once(_player& player)
{
    if (!player.rewards_callback || !player.call_this_once) return;
    player.rewards_callback = player.call_this_once = false;
    if (player.json_user_rewards.empty()) return;

    std::vector<std::int64_t> ids;
    for (const mission_reward_entry& reward : read_mission_rewards(player.json_user_rewards))
        if (!reward.is_expired) ids.push_back(reward.mission_reward_id);
    player.after(0.4s, [ids] { set_up_giftbox_number(static_cast<int>(ids.size()), ids); });
}

} // namespace wb
