/*
 * Opens the card screen for ordered, daily and come-back rounds. An ordered round takes over
 * whatever the older screens still had queued, whereas daily and come-back cards are skipped while
 * a screen exists.
 */
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "player/_player.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "runtime/random.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr Vec2 screen_position{screen_centre.x, screen_centre.y + 30};
constexpr int most_flips = 5;

Ref<gui_card_reward> open_screen(CardRound round, std::string source, bool nothing_right = false)
{
    // A login streak of 9 gives 5 flips, and a streak of 0 still gives 1.
    round.flips = std::clamp(round.flips, 1, most_flips);
    // Collected before the new screen is created, so that it is not asked to give way to itself.
    const std::vector<gui_card_reward*> older = all<gui_card_reward>();
    const auto screen = create<gui_card_reward>(screen_position, layer_reward_gui_elements);
    screen->queues.push_back({round, std::move(source), nothing_right});
    // The older rounds line up behind the new one, so none of them is dropped when its screen
    // gives way.
    for (gui_card_reward* other : older) std::ranges::move(other->give_way(), std::back_inserter(screen->queues));
    return screen;
}

} // namespace

CardRound parse_card_round(std::string_view text)
{
    std::vector<std::string> fields = split_fields(text, '-');
    // A text with fewer than three fields is padded with empty ones, so the reads below stay in
    // range, and further fields are ignored.
    fields.resize(3);
    return {std::clamp(zero_or_int(fields[0]), 1, most_flips), zero_or_int(fields[1]), zero_or_int(fields[2])};
}

void open_card_reward(CardOrder order)
{
    open_screen(order.round, std::move(order.source), order.nothing_right)->closing_callback = order.closed;
}

void open_daily_cards()
{
    if (!exists<gui_card_reward>()) open_screen({.flips = the<_player>().i_current_login_streak}, "");
}

void open_come_back_cards()
{
    if (exists<gui_card_reward>()) return;
    open_screen({.flips = random_int(1, most_flips)}, "come_back_reward")->tracking_header = "NotifBonusReward";
}

void follow_cards_with_starting_funds()
{
    if (const auto screens = all<gui_card_reward>(); !screens.empty()) screens.back()->call_from_prolog_skip = true;
}

} // namespace wb
