/*
 * Converts results into stars and reports finished games to the achievements and the server.
 */
#include "minigames/framework/stars.hpp"

#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/config.hpp"
#include "minigames/framework/result/duel_result.hpp"
#include "minigames/framework/traits.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "rewards/rewards.hpp"
#include "runtime/json.hpp"
#include "server/http/requests.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wb {

// The index is clamped to the table: with "0-1-3-5", index 2 gives 3, and 9 gives the last entry,
// 5. Only games with a duel table have "solo." or "multi." in the key. The stars are returned
// whether or not they are paid.
int scp_mg_reward_star(int mg, int index, const StarOptions& options)
{
    const char* mode = !minigame_traits(mg).duel_star_table ? "" : options.alone ? "solo." : "multi.";
    const auto table = scp_split_string(config_text(fmt::format("root.R1.Rewards.MG{}.{}star", mg, mode)), "-");
    const int stars = zero_or_int(table[std::clamp(index, 0, static_cast<int>(table.size()) - 1)]);
    if (options.pay) scp_player_add_special(stars, options.boosts);
    return stars;
}

void scp_finish_mg_achievement_tracking(int mg, int stars)
{
    std::vector<AchievementReport> reports{{ach::minigames, 1}};
    if (const auto range = minigame_traits(mg).star_achievements)
        reports.push_back({*range, static_cast<double>(stars)});
    scp_tick_ach_list(reports);
}

void scp_upload_times_finished(int mg)
{
    Json counts;
    counts[fmt::format("mg{}", mg)]["times_finished"] = 1;
    scp_http_request_post({}, "setFavoriteGames.php",
                          {{"id", std::to_string(the<_player>().iUID)}, {"data", json_text(counts)}});
}

// Each full 40 points short of 240 costs a star: 201 still gives 5, 200 gives 4, and 40 or less
// gives 0. Scores above 240 are held at 5.
int card_duel_stars(double score)
{
    constexpr double best = 240;
    constexpr double per_star = 40;
    return std::clamp(most_stars - static_cast<int>(std::floor((best - score) / per_star)), 0, most_stars);
}

} // namespace wb
