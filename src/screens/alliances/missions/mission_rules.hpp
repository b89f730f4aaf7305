#pragma once

#include "player/alliance_records.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the missions window makes of a mission and of the rewards waiting: plain rules over the records, apart from
// the screens that show them.

namespace wb {

/// How a row pictures a mission, decided by its first rule.
struct MissionLook {
    int category_icon = 0; ///< A frame of the town's mission badges: 0 other, 1 building, 2 playing, 3 friends.
    int picture = -1;      ///< A frame of the mission pictures; -1 for none.
    double multiplier = 1; ///< Experience is counted in hundreds.
};

MissionLook mission_look(std::string_view rule);

/// The two numbers a row shows joined by a slash, already multiplied.
struct MissionFigures {
    double progress = 0;
    double goal = 0;

    /// 0 to 100; 0 for a goal of 0.
    int percent() const;
};

MissionFigures mission_figures(const mission_entry& mission, double multiplier);

/// The first chest kind, from bronze up, that the mission pays the learner, and how many.
struct ChestReward {
    int chest = 0;
    int count = 1;
};

ChestReward mission_chest(const mission_entry& mission);

// Where a mission's GO button takes the learner.
struct OpenSelection {
    bool after_closing = false; ///< "mg_play": the selection follows the window's closing, a little later.
};
struct OpenMinigame {
    int number = 0;
};
struct GameIsLocked {};
struct OpenBuilder {};
struct OpenDonations {};
struct OpenChat {};
struct OpenAllianceEntry {};
struct GoNowhere {};
using MissionGo = std::variant<GoNowhere, OpenSelection, OpenMinigame, GameIsLocked, OpenBuilder, OpenDonations,
                               OpenChat, OpenAllianceEntry>;

MissionGo mission_go(std::string_view rule, const std::vector<int>& unlocked_minigames);

/// Logins and tokens are nothing a learner can go and do.
bool has_go_button(std::string_view rule);

/// The rewards that can still be taken first, newest first; then the expired ones in the server's order.
std::vector<mission_reward_entry> order_rewards(const std::vector<mission_reward_entry>& rewards);

/// A gift that another player sent.
struct social_gift_entry {
    std::int64_t social_gift_id = 0;
    std::string type; ///< "cash", "stars" or "xp".
    int qty = 0;
    int is_accepted = 0;
    std::string sender_name;
    int sender_avatar = 0;
};

/// Reads {"gifts": [...]}; what is missing reads as 0 or "".
std::vector<social_gift_entry> read_social_gifts(std::string_view text);

/// The key of the text on a gift's row, "&&name&& sent you $&&qty&&" and its kin, by the kind of the gift.
std::string_view gift_line_key(const social_gift_entry& gift);

/// The rows of the rewards tab, slot by slot from the top.
struct RewardSlot {
    enum Kind { gift, collect_all, clear_all, reward };
    Kind kind = reward;
    int slot = 0;
    int position_nr = 0;
    std::size_t index = 0; ///< Into the gifts or the ordered rewards.
};

struct RewardRows {
    std::vector<RewardSlot> slots;
    bool is_empty = false; ///< Neither a gift nor a reward.
    int end_slot = 0;      ///< One past the last.
};

inline constexpr int most_expired_rows = 50;

RewardRows plan_reward_rows(const std::vector<social_gift_entry>& gifts,
                            const std::vector<mission_reward_entry>& ordered_rewards);

} // namespace wb
