/*
 * Applies a buff to the player's running one of the same kind, which it finds by key in the table
 * of kinds. The new strength decides whether the running buff is renewed, raised or replaced.
 * Population is the one kind here that stacks.
 */
#include "rewards/buffs/buffs.hpp"

#include "player/_player.hpp"
#include "player/buffs.hpp"
#include "player/currencies.hpp"
#include "player/gui_buff.hpp"
#include "town/town.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr int longest_renewal = 20;

enum class WhenStronger { replace, stack };

void meet_running_buff(const BuffKind& kind, double strength, int duration, int card_id, WhenStronger rule)
{
    Buff& buff = the<_player>().buff_detail.*kind.buff;
    double& running = buff.value;
    int& batches_left = buff.duration;
    // A buff begun with 8 batches renews to 8, and one begun with 30 renews to 20.
    const int renewed = std::min(buff.duration_max, longest_renewal);

    if (strength <= running) {
        // With nothing running, a strength of 0 or less must not start a countdown.
        if (running > 0) batches_left = renewed;
    } else if (running > 0 && rule == WhenStronger::stack) {
        // A surge of 0.3 over a running 0.2 makes 0.5, and the buff keeps its first card and full
        // duration.
        running += strength;
        if (duration > batches_left) batches_left = renewed;
    } else {
        running = strength;
        batches_left = buff.duration_max = duration;
        buff.card = card_id;
    }
}

void give(std::string_view key, double strength, int duration, int card_id, WhenStronger rule = WhenStronger::replace)
{
    const auto kind = std::ranges::find(buff_kinds, key, &BuffKind::key);
    // An unknown key or a duration of 0 changes no buff, though the refresh and the save still
    // follow.
    if (kind != buff_kinds.end() && duration > 0) meet_running_buff(*kind, strength, duration, card_id, rule);
    perform_event<gui_buff>(gui_buff::refresh);
    perform_event<_town>(_town::update_city);
    scp_player_save();
}

} // namespace

void scp_buff_population(double surge, int duration, int card_id)
{
    give("population", surge, duration, card_id, WhenStronger::stack);
}

void scp_buff_happiness(double surge, int duration, int card_id)
{
    give("happiness", surge, duration, card_id);
}

void scp_buff_reward(double multiplier, int duration, int card_id)
{
    scp_give_buff_rewards("reward", multiplier, duration, card_id);
}

void scp_give_buff_rewards(std::string_view kind, double multiplier, int duration, int card_id)
{
    give(std::string(kind) + "_multi", multiplier, duration, card_id);
}

} // namespace wb
