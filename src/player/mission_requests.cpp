#include "player/mission_requests.hpp"

#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "player/mission_progress.hpp"
#include "server/http/game_data.hpp"
#include "server/replies/alliance_replies.hpp"

#include <nlohmann/json.hpp>

#include <optional>

namespace wb {
namespace {

constexpr Frames rewards_count_delay{5};

} // namespace

void request_mission_lists(_player& player)
{
    // The handlers keep the lists in the player. A list of rewards that came goes to the gift box when it is counted
    // (count_gifts_once): a few frames after it came, or when the learner's missions, or an answer that did not come,
    // settled first.
    const auto count_gifts = [&player] { count_gifts_once(player); };
    if (player.alliance.alliance_id > 0) {
        const auto take_missions = [&player](const std::optional<AllianceMissionsAnswer>& /*answer*/) {
            report_consecutive_login(player);
        };
        get_game_data(on_answer<AllianceMissionsAnswer>(player.self(), take_missions), {"alliance_mission", "list"},
                      Json{{"alliance_id", player.alliance.alliance_id}});
        if (const std::int64_t creator = player.alliance.alliance_creator.alliance_member_id; creator != 0) {
            // Her rank is that of the alliance's founder when the founder is she.
            const auto take_founder = [&player, count_gifts](const std::optional<AllianceMemberAnswer>& answer) {
                if (!answer) return count_gifts();
                if (answer->found && answer->member["user"]["User_ID"].whole_number() == player.iUID)
                    player.member_rank = answer->member["level"].integer();
            };
            get_game_data(on_answer<AllianceMemberAnswer>(player.self(), take_founder),
                          {"alliance_member", "get", creator});
        }
    }
    const auto take_own_missions = [count_gifts](const std::optional<UserMissionsAnswer>& /*answer*/) {
        count_gifts();
    };
    get_game_data(on_answer<UserMissionsAnswer>(player.self(), take_own_missions), {"user_mission", "list"});
    const auto take_rewards = [&player, count_gifts](const std::optional<MissionRewardsAnswer>& answer) {
        if (!answer) return count_gifts();
        player.after(rewards_count_delay, count_gifts);
    };
    get_game_data(on_answer<MissionRewardsAnswer>(player.self(), take_rewards), {"mission_rewards", "list"});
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
