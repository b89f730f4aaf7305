/*
 * Logs rewards and keeps achievement progress, the first as a growing table of rows, the second as
 * one row for a player and achievement number. Single uploads, list uploads and outside callers of
 * store_achievements all write through store, which holds the range check and the merge rule. That
 * check is what lets get_ach_all use a stored number as an array position. Only reset_achievement
 * lets progress go back, by deleting the player's rows.
 */
#include "local_server/handlers/rewards.hpp"
#include "local_server/guess_limit.hpp"
#include "local_server/text_limits.hpp"

#include <algorithm>
#include <sstream>

namespace wb::local {
namespace {

constexpr int plain_reply = 107;
constexpr int achievements_reply = 33;
constexpr int achievement_count = 50;

constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS rewards (user_id INTEGER, reason TEXT, type TEXT, quantity REAL, at INTEGER);
    CREATE TABLE IF NOT EXISTS achievements (user_id INTEGER, number INTEGER, progress REAL, reached_at INTEGER,
                                             PRIMARY KEY (user_id, number));
)";

Json set_rewards(Call& call)
{
    // The call to issue stands last, so a request with an overlong label is refused before the
    // limit is consulted.
    if (call.text("reason").size() > longest_label || call.text("type").size() > longest_label ||
        !issue(call, rewards_by_player, std::to_string(call.user)))
        return acknowledgement(plain_reply, false);
    call.db.run("INSERT INTO rewards VALUES (?, ?, ?, ?, ?)",
                {call.user, call.text("reason"), call.text("type"), call.number("qty"), call.now});
    return acknowledgement(plain_reply);
}

/// Progress only grows, since a new device may upload its zeros before it has heard ours. The first time stays.
void store(Call& call, UserId user, std::int64_t number, double progress, std::int64_t reached_at)
{
    if (number < 1 || number > achievement_count) return;
    // A stored 0.6 reached at 900 that meets an upload of 0.4 at 950 stays 0.6 and 900. A stored
    // time of 0 counts as no time yet and takes the 950.
    call.db.run(R"(INSERT INTO achievements VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE SET
                       progress = max(progress, excluded.progress),
                       reached_at = iif(reached_at = 0, excluded.reached_at, reached_at))",
                {user, number, progress, reached_at});
}

Json post_ach(Call& call)
{
    store(call, call.user, call.integer("ach_id"), call.number("ach_val"), call.integer("ach_timestamp"));
    return acknowledgement(plain_reply);
}

Json post_ach_all(Call& call)
{
    return acknowledgement(plain_reply, store_achievements(call, call.user, call.text("val_string")));
}

Json get_ach_all(Call& call)
{
    Json entries = Json::array();
    // All fifty entries are laid down as zeros first, so the reply has the same length for a new
    // player. A stored row for number 7 then replaces the entry at index 6.
    for (int number = 1; number <= achievement_count; ++number) entries.push_back({number, 0, 0});
    for (const Json& row : call.db.rows("SELECT * FROM achievements WHERE user_id = ?", {call.user}))
        entries[integer_in(row["number"]) - 1] = {row["number"], row["progress"], row["reached_at"]};
    return {{"rtype", achievements_reply}, {"count", entries.size()}, {"ach", json_text(entries)}};
}

Json reset_achievement(Call& call)
{
    call.db.run("DELETE FROM achievements WHERE user_id = ?", {call.user});
    return acknowledgement(plain_reply);
}

const Feature rewards({.schema = schema,
                       .endpoints = {{"setRewards.php", set_rewards},
                                     {"post_ach.php", post_ach},
                                     {"post_ach_all.php", post_ach_all},
                                     {"get_ach_all.php", get_ach_all},
                                     {"reset_achievement.php", reset_achievement}}});

} // namespace

bool store_achievements(Call& call, UserId user, const std::string& list)
{
    const auto entries = items_of(list, achievement_count);
    if (!entries) return false;
    for (std::string entry : *entries) {
        // "7-0.5-900" becomes "7 0.5 900", which the stream reads as three values. Without the
        // third part reached_at stays 0, and an entry that starts with no number leaves number at
        // 0, which store drops.
        std::ranges::replace(entry, '-', ' ');
        std::int64_t number = 0;
        double progress = 0;
        std::int64_t reached_at = 0;
        std::istringstream(entry) >> number >> progress >> reached_at;
        store(call, user, number, progress, reached_at);
    }
    return true;
}

} // namespace wb::local
