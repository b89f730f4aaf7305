/*
 * Finds the learner's latest placement result in a text history, and decides from it and the last
 * login whether the placement game is offered again. The getters share one lookup, which fills
 * `dEval` from the save data when it is empty and parses it anew on each call.
 */
#include "player/evaluation_history.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/_meta.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/save_sections.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

Evaluation last_evaluation()
{
    _player& player = the<_player>();
    if ((player.dEval.empty() || player.dEval == "[]") && player.player_data_xml)
        player.dEval = save_figures(player.player_data_xml).evaluations.value_or("");
    return newest_evaluation(player.dEval);
}

} // namespace

Evaluation newest_evaluation(std::string_view history)
{
    Evaluation newest;
    for (const std::string& entry : split_pieces(history, "[],")) {
        const auto fields = split_pieces(entry, "-");
        // Entries may stand in any order, since the greatest time wins; on a tie the later entry
        // does. One without a second field is skipped.
        if (fields.size() >= 2 && zero_or_int64(fields[1]) >= newest.time)
            newest = {zero_or_int(fields[0]), zero_or_int64(fields[1])};
    }
    // A newest entry of level 0 loses its time as well, so level and time agree that there is no
    // result.
    return newest.level == 0 ? Evaluation{} : newest;
}

std::string scp_get_last_eval_data()
{
    const Evaluation last = last_evaluation();
    return last.level == 0 ? "" : fmt::format("{}-{}", last.level, last.time);
}

int scp_get_last_eval_score()
{
    return last_evaluation().level;
}

std::int64_t scp_get_last_eval_time()
{
    return last_evaluation().time;
}

bool scp_is_bonus_game_ready()
{
    if (the<_player>().force_eval_game) return true;
    if (scp_get_last_eval_time() <= 0) return false;

    const std::int64_t last_login = current_account().logins.LastLoginTime;
    // Without a recorded login the time away is 0. The absolute value also counts a login that
    // lies ahead of the clock.
    const std::chrono::seconds away(last_login > 0 ? std::abs(unix_time() - last_login) : 0);
    return away > std::chrono::hours(the<_meta>().bonus_game_replay_hours);
}

} // namespace wb
