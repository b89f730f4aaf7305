/*
 * Turns the missions, chests and gifts that the server lists into what the rows show and do. The
 * functions share no state; each works from its arguments. A completion rule is read by looking
 * for words inside it, and the first test that matches wins, so the order of the tests is part of
 * the meaning. For the rewards tab, order_rewards comes first and plan_reward_rows then lays out
 * its result, with indices that point into that ordered list and not into the server's.
 */
#include "screens/alliances/missions/mission_rules.hpp"

#include "core/numbers.hpp"
#include "core/text.hpp"
#include "runtime/values.hpp"
#include "server/replies/reply_value.hpp"

#include <algorithm>
#include <fmt/core.h>
#include <set>

namespace wb {
namespace {

// Frames of the mission pictures beyond the fourteen games'.
enum Picture {
    building_picture = 14,
    friend_picture = 15,
    cash_picture = 16,
    stars_picture = 17,
    xp_picture = 18,
    level_picture = 19,
    play_picture = 20,
    login_picture = 21,
    token_picture = 22,
    allied_picture = 23,
};

enum Category { other_category = 0, building_category = 1, playing_category = 2, friends_category = 3 };

constexpr double xp_multiplier = 100;

bool has(std::string_view rule, std::string_view part)
{
    return contains_text(rule, part);
}

// Empty pieces are dropped, so a doubled or leading underscore does not shift the rest:
// "mg__3_play" still gives "mg", "3", "play".
std::vector<std::string> rule_parts(std::string_view rule)
{
    std::vector<std::string> parts = split_pieces(rule, "_");
    std::erase(parts, "");
    return parts;
}

bool is_game_rule(std::string_view rule)
{
    return has(rule, "play") || has(rule, "win");
}

/// The game a rule names ("mg_3_play" names 3); 0 when it names none.
int game_of(std::string_view rule)
{
    const std::vector<std::string> parts = rule_parts(rule);
    return parts.size() < 2 ? 0 : zero_or_int(parts[1]);
}

MissionLook look_of_donation(std::string_view rule)
{
    if (has(rule, "cash")) return {other_category, cash_picture};
    if (has(rule, "stars")) return {other_category, stars_picture};
    return {};
}

MissionLook look_of_item(std::string_view rule)
{
    if (has(rule, "stars")) return {other_category, stars_picture};
    if (has(rule, "cash")) return {other_category, cash_picture};
    if (has(rule, "xp")) return {other_category, xp_picture, xp_multiplier};
    if (has(rule, "level")) return {other_category, level_picture};
    return {};
}

} // namespace

// Keep the order of the tests: a rule with both "donated" and "item" in it is a donation, and
// "item" goes before the game test.
MissionLook mission_look(std::string_view rule)
{
    if (has(rule, "building")) return {building_category, building_picture};
    if (has(rule, "donated")) return look_of_donation(rule);
    if (has(rule, "item")) return look_of_item(rule);
    if (has(rule, "friend")) return {friends_category, friend_picture};
    if (is_game_rule(rule)) {
        // Games count from 1 and pictures from 0, so "mg_3_play", with three parts, gets picture
        // 2. "mg_play" has two parts and gets the general picture.
        if (rule_parts(rule).size() > 2) return {playing_category, zero_or_int(rule_parts(rule)[1]) - 1};
        return {playing_category, play_picture};
    }
    if (has(rule, "login")) return {other_category, login_picture};
    if (has(rule, "token")) return {other_category, token_picture};
    if (has(rule, "allied")) return {friends_category, allied_picture};
    return {};
}

int MissionFigures::percent() const
{
    // A goal of zero gives 0 rather than a division by zero, and progress outside the goal is held
    // between 0 and 100.
    return goal <= 0 ? 0 : to_int(round_even(std::clamp(100 * progress / goal, 0.0, 100.0)));
}

MissionFigures mission_figures(const mission_entry& mission, double multiplier)
{
    const double goal = std::max(0.0, mission.goal_value);
    // current_progress is a share of the goal, not a count: 0.5 of a goal of 30 is 15. The
    // multiplier comes after the rounding, so at 100 this reads 1500 of 3000. The goal was raised
    // to at least 0 above because clamp needs its bounds in order.
    const double reached = std::clamp(round_even(mission.current_progress * goal), 0.0, goal);
    return {reached * multiplier, goal * multiplier};
}

ChestReward mission_chest(const mission_entry& mission)
{
    const mission_entry::Chests& chests = mission.is_alliance ? mission.member_rewards : mission.user_rewards;
    std::optional<ChestReward> first;
    for (const auto& [name, count] : chests) {
        const int chest = scp_get_reward_type_index(name);
        // Of several chests the one with the lowest index is shown, with its own count. Names that
        // give a negative index are passed over, and if none is left the caller gets a default
        // ChestReward.
        if (chest >= 0 && (!first || chest < first->chest)) first = ChestReward{chest, count};
    }
    return first.value_or(ChestReward{});
}

MissionGo mission_go(std::string_view rule, const std::vector<int>& unlocked_minigames)
{
    if (has(rule, "item")) return OpenSelection{};
    // Game rules are settled inside this block and never reach the tests below it.
    if (is_game_rule(rule)) {
        const int game = game_of(rule);
        if (game != 0) {
            // "mg_3_play" opens game 3 if 3 is in the unlocked list, and otherwise answers that
            // the game is locked.
            if (std::ranges::find(unlocked_minigames, game) == unlocked_minigames.end()) return GameIsLocked{};
            return OpenMinigame{game};
        }
        // An exact match: another game rule without a number, such as "mg_win", leads nowhere.
        if (rule == "mg_play") return OpenSelection{.after_closing = true};
        return GoNowhere{};
    }
    if (has(rule, "building")) return OpenBuilder{};
    if (has(rule, "donated")) return OpenDonations{};
    // Narrower than the test in mission_look: a rule can have the friends picture through "friend"
    // and still not lead to the chat.
    if (has(rule, "social_friend_qty")) return OpenChat{};
    if (has(rule, "social_alliance_allied")) return OpenAllianceEntry{};
    return GoNowhere{};
}

bool has_go_button(std::string_view rule)
{
    return !has(rule, "login") && !has(rule, "token");
}

// Waiting rewards come first, in reverse of the order given; expired ones follow in the order
// given. Waiting A, expired B, waiting C, expired D becomes C, A, B, D.
std::vector<mission_reward_entry> order_rewards(const std::vector<mission_reward_entry>& rewards)
{
    std::vector<mission_reward_entry> waiting;
    std::vector<mission_reward_entry> expired;
    for (const mission_reward_entry& reward : rewards) (reward.is_expired ? expired : waiting).push_back(reward);
    std::ranges::reverse(waiting);
    waiting.insert(waiting.end(), expired.begin(), expired.end());
    return waiting;
}

// Accepted gifts are kept in the result; plan_reward_rows is what leaves them out.
std::vector<social_gift_entry> read_social_gifts(std::string_view text)
{
    std::vector<social_gift_entry> gifts;
    for (const ReplyValue& gift : ReplyValue::parse(text)["gifts"].items())
        gifts.push_back({.social_gift_id = gift["social_gift_id"].integer64(),
                         .type = gift["type"].text(),
                         .qty = gift["qty"].integer(),
                         .is_accepted = gift["is_accepted"].integer(),
                         .sender_name = gift["sender"]["Chat_Name"].text(),
                         .sender_avatar = gift["sender"]["Avatar_Index"].integer()});
    return gifts;
}

std::string_view gift_line_key(const social_gift_entry& gift)
{
    if (gift.type == "cash") return "gift_sent_cash";
    if (gift.type == "xp") return "gift_sent_xp";
    if (gift.type == "stars") return "gift_sent_stars";
    return "gift_sent";
}

// Gifts come first, then the collect row, the rewards, and the clear row. Two gifts and three
// rewards, the last expired, give gifts in slots 0 and 1, collect in 2, rewards in 3 to 5, clear
// in 6, and an end_slot of 7.
RewardRows plan_reward_rows(const std::vector<social_gift_entry>& gifts,
                            const std::vector<mission_reward_entry>& ordered_rewards)
{
    RewardRows rows;
    int slot = 0;
    std::set<std::int64_t> placed;
    for (std::size_t index = 0; index < gifts.size(); ++index) {
        const social_gift_entry& gift = gifts[index];
        // A gift listed twice gets one row, as the second insert of its id fails.
        if (gift.is_accepted >= 1 || !placed.insert(gift.social_gift_id).second) continue;
        rows.slots.push_back({RewardSlot::gift, slot, slot + 1, index});
        ++slot;
    }
    // Taken before the collect and clear rows are added, so they do not count as content.
    rows.is_empty = ordered_rewards.empty() && rows.slots.empty();

    // Set aside before it is known which row will use it. It carries no number, so a reward's
    // number equals its slot while a gift's is one more, and the count runs on unbroken from the
    // gifts to the rewards.
    const int collect_slot = slot++;
    bool can_collect = false;
    bool any_expired = false;
    int expired_seen = 0;
    for (std::size_t index = 0; index < ordered_rewards.size(); ++index) {
        const mission_reward_entry& reward = ordered_rewards[index];
        // Expired rewards beyond the limit are skipped before they take a slot, so they leave no
        // gap.
        if (reward.is_expired && ++expired_seen > most_expired_rows) continue;
        rows.slots.push_back({RewardSlot::reward, slot, slot, index});
        ++slot;
        any_expired = any_expired || reward.is_expired;
        can_collect = can_collect || (!reward.is_expired && !reward.is_taken);
    }

    // Collecting needs a reward that is neither expired nor taken. When there is one, the clear
    // row goes to the bottom; when there is none, it moves up into the slot set aside.
    if (can_collect) {
        rows.slots.push_back({RewardSlot::collect_all, collect_slot, 0, 0});
        if (any_expired) rows.slots.push_back({RewardSlot::clear_all, slot++, 0, 0});
    } else if (any_expired) {
        rows.slots.push_back({RewardSlot::clear_all, collect_slot, 0, 0});
    }
    // The collect and clear rows were appended last, so sorting by slot puts them where they
    // belong.
    std::ranges::sort(rows.slots, {}, &RewardSlot::slot);
    rows.end_slot = slot;
    return rows;
}

} // namespace wb
