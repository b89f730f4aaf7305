/*
 * Turns a card into a prize, pays it, reports it to the server and words it for the screen.
 * value_of comes first and yields two numbers: amount is what pay and report use, and value is
 * what the learner reads. They differ where a buff is stored as a factor or a share but shown as a
 * percentage or a head count. The player's current multipliers go in at that point, so a prize
 * paid later keeps the worth it was shown with.
 */
#include "rewards/cards/prize.hpp"

#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "rewards/buffs/buffs.hpp"
#include "server/http/requests.hpp"
#include "town/formula_variables.hpp"
#include "town/interaction/gui_context_box.hpp"

#include <algorithm>

namespace wb {
namespace {

// A type that is not listed here, such as cash_buff, is not reported at all.
constexpr std::pair<int, std::string_view> report_kinds[] = {
    {card_type::cash, "cash"},
    {card_type::stars, "stars"},
    {card_type::xp, "xp"},
    {card_type::population, "population"},
    {card_type::happiness, "happines"},
    {card_type::build_time, "build_time_reduction"},
    {card_type::reward_buff, "buff_reward"},
    {card_type::upgrade, "building_upgrade"},
    {card_type::more_cards, "draw_more_card"},
    {card_type::boosts, "speedup_energy"},
    {card_type::silver, "silver_card"},
    {card_type::gold, "gold_card"},
};

double factor(double multiplier)
{
    // A multiplier of 0 or less counts as no buff; multiplying by it would wipe out the prize.
    return multiplier > 0 ? multiplier : 1;
}

/// Stars and experience are whole after each multiplier.
double multiplied_whole(double amount, double own_multiplier)
{
    // Rounding after each step matters: 5 with two multipliers of 1.5 goes 7.5, 8, 12, while a
    // single rounding of 11.25 would give 11.
    for (const double multiplier : {the<_player>().buff_detail.reward_multiplier.value, own_multiplier})
        if (multiplier > 0) amount = round_even(amount * multiplier);
    return round_even(amount);
}

/// A factor of 1.1 is exactly 10 more, not a hair above.
double percent_above_one(double res)
{
    return round_even(res * 10'000 - 10'000) / 100;
}

} // namespace

Prize value_of(const LootCard& card)
{
    const Buffs& buffs = the<_player>().buff_detail;
    const double res =
        card.type <= card_type::reward_buff ? scp_execute_string(card.formula) : zero_or_value(card.formula);
    const auto plainly = [&card](double amount) { return Prize{card, amount, amount}; };

    switch (card.type) {
    case card_type::cash:
        return plainly(res * factor(buffs.reward_multiplier.value) * factor(buffs.cash_multiplier.value));
    case card_type::stars: return plainly(std::max(1.0, multiplied_whole(res, buffs.star_multiplier.value)));
    case card_type::xp:
        return plainly(multiplied_whole(scp_player_add_xp_percent(res, false), buffs.xp_multiplier.value));
    case card_type::population: {
        // A formula result of 1.05 is a surge of 0.05, and a town of 200 reads it as 10 people.
        // Tiny towns are still shown at least 1, while the amount stays the exact share.
        const double surge = percent_above_one(res) / 100;
        return {card, surge, std::max(1.0, round_even(surge * global().g_population))};
    }
    case card_type::happiness: return plainly(percent_above_one(res));
    // The factor is below 1 here, hence the minus: 0.8 comes out as -20 and is shown as 20.
    case card_type::build_time: return {card, res, -percent_above_one(res)};
    case card_type::reward_buff: return {card, res, res * 100};
    case card_type::upgrade: return plainly(res);
    case card_type::boosts: return plainly(res * factor(buffs.reward_multiplier.value));
    // The value of 0 keeps these cards out of the totals, and the amount of 1 is the quantity
    // reported.
    default: return {card, 1, 0};
    }
}

void pay(const Prize& prize)
{
    _player& player = the<_player>();
    const int id = zero_or_int(prize.card.ID);

    switch (prize.card.type) {
    case card_type::cash: scp_player_add_cash(prize.amount); break;
    case card_type::stars: scp_player_add_special(prize.amount, 0); break;
    case card_type::xp: scp_player_add_xp(prize.amount); break;
    case card_type::boosts: scp_player_add_special(0, prize.amount); break;
    // The three timed buffs return from here and do not reach the save below; the cases that break
    // do.
    case card_type::population: return scp_buff_population(prize.amount, prize.card.duration, id);
    case card_type::happiness: return scp_buff_happiness(prize.amount, prize.card.duration, id);
    case card_type::reward_buff: return scp_buff_reward(prize.amount, prize.card.duration, id);
    case card_type::build_time: player.build_time_red = prize.amount; break;
    // A lower upgrade never replaces a better one that the player already holds.
    case card_type::upgrade: player.upgrade_tier = std::max(player.upgrade_tier, to_int(prize.amount)); break;
    default: return;
    }
    scp_player_save();
}

void report(const Prize& prize, const std::string& reason)
{
    const auto* kind = std::ranges::find(report_kinds, prize.card.type, [](const auto& entry) { return entry.first; });
    if (kind == std::end(report_kinds)) return;
    scp_http_request({}, "setRewards.php",
                     {{"id", std::to_string(the<_player>().iUID)},
                      {"reason", reason},
                      {"type", std::string(kind->second)},
                      {"qty", to_text(prize.card.type == card_type::upgrade ? 1 : prize.amount)}});
}

std::string value_line(const Prize& prize)
{
    const std::string number = string_thousands(prize.value);
    switch (prize.card.type) {
    case card_type::cash: return cash_change_text(prize.value);
    case card_type::stars: return "+" + number + " " + localizedString(prize.value == 1 ? "card_star" : "stars");
    case card_type::xp: return "+" + number + " " + localizedString("xp");
    case card_type::population:
        return "+" + number + " " + localizedString(prize.value == 1 ? "card_person" : "people");
    case card_type::happiness: return "+" + to_text(round_even(prize.value)) + "% " + localizedString("toHappiness");
    // An empty line tells the card's face to give its text the extra room.
    default: return "";
    }
}

std::string total_line(int type, double value)
{
    // A total can sum up several cards, so it is worded from the type alone, and shorter than on
    // the card.
    const std::string number = string_thousands(value);
    switch (type) {
    case card_type::happiness:
    case card_type::reward_buff: return "+" + number + "%";
    case card_type::build_time: return "+" + localizedString("buildtimereward") + " " + number + "%";
    case card_type::upgrade: return "+" + localizedString("instant_bupgrade") + " " + number;
    default: return "+" + number;
    }
}

} // namespace wb
