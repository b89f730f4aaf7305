#pragma once

#include "runtime/ref.hpp"
#include "town/interaction/context_actions.hpp"

#include <string>
#include <string_view>
#include <vector>

// What the rest of the game asks of notifications, reward cards and achievements.
namespace wb {

// Notifications. A key is a kind with an optional number: "tax", "ach12". Without the queue these do nothing.

/// Whether the buttons follow at once, or with the next refresh.
enum class Refresh { now, later };

void raise_notification(const std::string& key, Refresh refresh = Refresh::now);
void withdraw_notification(const std::string& key, Refresh refresh = Refresh::now);
bool is_notification_available(const std::string& key);
/// Withdraws every key of the kind, whatever count follows it ("newfrreq2"), and raises the kind with the count
/// when that is above 0: the social news say how many wait.
void recount_notifications(std::string_view kind, int count, Refresh refresh = Refresh::now);
/// Brings the buttons in line with the keys.
void refresh_notifications();
/// For a writer that may come before the town does.
void ensure_notification_queue();
/// The learner has seen the buildings that were unlocked.
void forget_unlocked_buildings();
/// Raises "buildingunlocked" for these job keys; the popup reads them back.
void announce_unlocked_buildings(std::vector<std::string> job_keys);
std::vector<std::string> announced_buildings();

// Reward cards. Screens run the context actions below, which call these.

/// One round of cards.
struct CardRound {
    int flips = 1; ///< 1 to 5.
    int tier = 0;  ///< 0 by chance, else bronze, silver or gold.
    int type = 0;  ///< 0 for any card.

    friend bool operator==(const CardRound&, const CardRound&) = default;
};

/// Reads "flips", "flips-tier" or "flips-tier-type".
CardRound parse_card_round(std::string_view text);
/// What a round of cards is for, and who hears when its screen has gone.
struct CardOrder {
    CardRound round;
    Callback closed;
    std::string source;         ///< Such as "mg7".
    bool nothing_right = false; ///< It pays for a game without one right answer, which no card praises.
    static CardOrder from_text(std::string_view text) { return {parse_card_round(text)}; }
};

/// Opens the card screen. One that is open pays its cards and leaves, and its undealt rounds follow this one.
/// The callback runs when the screen has gone.
void open_card_reward(CardOrder order);

/// New likes of the learner's town: "message id-likes" from the server.
struct NewLikes {
    std::string message_id;
    int likes = 0;
    static NewLikes from_text(std::string_view text);
};

/// The kind of event that a notification announces.
struct EventKey {
    std::string key;
    static EventKey from_text(std::string_view text) { return {std::string(text)}; }
};

namespace context_action {
inline constexpr ContextAction<> taxes{13}, starting_funds{17}, daily_cards{54}, building_unlocked{69}, level_up{70},
    come_back_cards{76}, rate{79};
inline constexpr ContextAction<Count> achievement{27}, language_prompt{94}; ///< Its number; the login streak.
inline constexpr ContextAction<MessageId> server_reward{65};
inline constexpr ContextAction<CardOrder> reward_cards{66};
inline constexpr ContextAction<EventKey> server_event{75};
inline constexpr ContextAction<NewLikes> new_like{123};
} // namespace context_action
/// These two do nothing while a card screen is open.
void open_daily_cards();
void open_come_back_cards();
/// The open card screen is to be followed by the starting funds, for a learner who skipped the prologue.
void follow_cards_with_starting_funds();
/// Puts one of each card into the saved decks of an account.
void scp_reset_deck(std::int64_t uid);

/// Invites the learner to play in English, for that many card flips; at least one. One that is open takes the new
/// number.
void open_language_prompt(int flips);

/// Shows the event message of that notification key: "newevent" or "eventend" and the message id.
void open_event_message(const std::string& key);

/// Explains a running buff: the card that gave it, and the tax batches it still lasts.
void open_buff_details(int card_id, int batches_left);

// Achievements, by index: the number less one. Before the first login these do nothing.

/// The indexes that share one measure.
struct AchievementRange {
    int first = 0;
    int last = 0;
};

namespace ach {
inline constexpr AchievementRange tutorial{0, 0}, buildings{1, 5}, land_plots{6, 9}, taxes{10, 14}, stars{15, 20},
    minigames{21, 25}, building_level{31, 32}, roads{33, 33}, decorations{34, 34}, landmarks{35, 37},
    population{38, 42}, visitors{43, 46}, happiness{47, 49};
}

struct AchievementReport {
    AchievementRange range;
    double value = 1;
};

/// Makes the achievements' controller for the login, which reads them shortly after.
void start_achievements();

void scp_tick_ach(int index, double value = 1);
/// Several reports for one save and one upload: `scp_tick_ach_list({{ach::taxes, 120}})`.
void scp_tick_ach_list(const std::vector<AchievementReport>& reports);
/// Raises the notification of every achievement that was reached and not collected yet, for the next refresh.
void scp_load_show_ach_unlock();
/// Shows the achievement of that number, and then pays it.
void open_achievement_reward(int number);

} // namespace wb
