#include "rewards/cards/gui_card_reward.hpp"

#include "art/kit.hpp"
#include "art/rewards.hpp"
#include "core/audio.hpp"
#include "player/_player.hpp"
#include "rewards/cards/decks.hpp"

namespace wb {
namespace {

/// Cards can bring more cards, so paying them unseen needs an end.
constexpr int most_unseen_rounds = 50;

/// How a type of card sounds, and how long after it is shown it is paid. Those that wait send their icon ahead.
struct Delivery {
    Sound sound;
    Seconds delay{};
};

Delivery delivery_of(int type)
{
    switch (type) {
    case card_type::cash: return {snd::coins, 1.8s};
    case card_type::stars: return {snd::sparkle, 1.8s};
    case card_type::xp: return {snd::card_xp, 1.8s};
    case card_type::boosts: return {snd::card_boost, 1.8s};
    case card_type::population:
    case card_type::happiness: return {snd::card_special, 0.5s};
    case card_type::reward_buff: return {snd::coins};
    default: return {snd::card_special};
    }
}

} // namespace

void gui_card_reward::award(o_card_reward& card)
{
    if (std::exchange(card.did_award, true)) return;
    card.prize = value_of(card.prize.card);
    const Delivery delivery = delivery_of(card.prize.card.type);
    fxPlay(delivery.sound, {.min_gap = 0.1s});
    if (delivery.delay > 0s) card.fly_icon();
    grant(card.prize);
}

void gui_card_reward::grant(const Prize& prize)
{
    report(prize, reward_source);
    if (prize.card.type == card_type::more_cards)
        queues.push_back({parse_card_round(prize.card.formula), reward_source, nothing_right});
    if (prize.card.is_swapped() && is_over)
        queues.push_back({{.tier = prize.card.swap_tier()}, reward_source, nothing_right});

    const Seconds delay = delivery_of(prize.card.type).delay;
    if (delay == 0s) return pay(prize);
    after(delay, [this, debt = owed.insert(owed.end(), prize)] {
        const Prize due = *debt;
        owed.erase(debt);
        pay(due);
    });
}

// The screen is going for good, so whatever it has not paid yet is paid unseen.
void gui_card_reward::settle()
{
    const auto player = first<_player>();
    if (!player || !player->player_data_xml) return;
    is_over = true;
    for (const auto& card : card_list)
        if (card) award(*card);
    for (int round = 0; round < most_unseen_rounds && !queues.empty(); ++round) {
        const QueuedRound next = queues.front();
        queues.pop_front();
        reward_source = next.reward_source;
        nothing_right = next.nothing_right;
        card_taken_type.clear();
        for (const std::string& card_id : draw_round(next.round, card_taken_type)) grant(value_of(dealt_card(card_id)));
    }
    cancel_calls();
    for (const Prize& prize : std::exchange(owed, {})) pay(prize);
}

} // namespace wb
