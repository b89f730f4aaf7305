#include "local_server/feature.hpp"

#include <fmt/format.h>

#include <algorithm>

// The weekly challenge: from Monday to Monday (UTC) the players are ranked by one kind of points. The setting
// "weekly_challenge" names the kind ("stars", "scores", "friends", "ticket", "superticket"; "" for none), and
// "weekly_challenge_link" and "weekly_challenge_link_2" the event's two web pages.
namespace wb::local {
namespace {

constexpr std::int64_t day = 24 * 60 * 60;
constexpr std::int64_t week = 7 * day;
constexpr std::int64_t longest_board = 50;

struct Week {
    std::int64_t number = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
};

/// 1 January 1970 was a Thursday.
Week week_of(std::int64_t now)
{
    const std::int64_t monday = (now / day - (now / day + 3) % 7) * day;
    return {(monday + 3 * day) / week, monday, monday + week};
}

std::string kind_of(Call& call)
{
    return call.setting("weekly_challenge", "stars");
}

/// Each player's points of the week: ?1 and ?2 are its start and end. This server keeps no tickets, so nobody has
/// any.
std::string points_of(const std::string& kind)
{
    if (kind == "stars" || kind == "scores")
        return "SELECT user_id, SUM(score) AS points FROM scores WHERE at >= ?1 AND at < ?2 GROUP BY user_id";
    if (kind == "friends")
        return "SELECT one AS user_id, COUNT(*) AS points FROM friends WHERE since >= ?1 AND since < ?2 GROUP BY one";
    return "SELECT 0 AS user_id, 0 AS points WHERE 0";
}

/// The board of everyone with points, or only of ?3 and her friends.
std::string board_of(const std::string& kind, bool only_friends)
{
    return fmt::format(R"(
        SELECT id, RANK() OVER (ORDER BY points DESC) AS rank, points AS score, chat_name, user_name
        FROM ({}) JOIN players ON players.id = user_id
        WHERE points > 0 {})",
                       points_of(kind),
                       only_friends ? "AND (id = ?3 OR id IN (SELECT other FROM friends WHERE one = ?3))" : "");
}

Json get_challenge_rank(Call& call)
{
    const std::string kind = kind_of(call);
    if (kind.empty()) return acknowledgement(42, false);
    const Week now = week_of(call.now);
    const Json own = call.db.row("SELECT rank, score FROM (" + board_of(kind, false) + ") WHERE id = ?3",
                                 {now.start, now.end, call.user});
    return {{"rtype", 42},
            {"bDone", 1},
            {"iEventID", now.number},
            {"sType", kind},
            {"iScore", own.is_null() ? Json(0) : own["score"]},
            {"iRank", own.is_null() ? Json(0) : own["rank"]},
            {"sLink", call.setting("weekly_challenge_link")},
            {"sLink2", call.setting("weekly_challenge_link_2")},
            {"iSecondsLeft", now.end - call.now},
            {"sMessage", ""}};
}

/// "top", "friend", and "near" or "nearfriend" round the learner's own row.
Json get_challenge_ranks(Call& call)
{
    const std::string kind = kind_of(call);
    const Week now = week_of(call.now);
    const std::string type = call.text("type");
    const bool only_friends = type == "friend" || type == "nearfriend";
    const std::string board = "SELECT * FROM (" + board_of(kind, only_friends) + ")";
    const std::int64_t rows = std::clamp<std::int64_t>(call.integer("users"), 1, longest_board);

    std::int64_t skipped = 0;
    if (type == "near" || type == "nearfriend") {
        const Json place =
            call.db.value("SELECT position FROM (SELECT id, ROW_NUMBER() OVER (ORDER BY rank, id) AS position FROM (" +
                              board + ")) WHERE id = ?3",
                          {now.start, now.end, call.user}, 1);
        skipped = std::max<std::int64_t>(0, place.get<std::int64_t>() - 1 - rows / 2);
    }
    Json reply{{"rtype", 43},
               {"bDone", kind.empty() ? 0 : 1},
               {"iEventID", now.number},
               {"eventType", kind},
               {"sLink", call.setting("weekly_challenge_link")},
               {"sLink2", call.setting("weekly_challenge_link_2")},
               {"iSecondsLeft", now.end - call.now},
               {"sMessage", ""}};
    reply["lLeaderboard"] = kind.empty() ? Json::array()
                                         : call.db.rows(board + " ORDER BY rank, id LIMIT ?4 OFFSET ?5",
                                                        {now.start, now.end, call.user, rows, skipped});
    return reply;
}

const Feature weekly_challenge({
    .endpoints = {{"getChallengeRank.php", get_challenge_rank}, {"getChallengeRanks.php", get_challenge_ranks}},
});

} // namespace
} // namespace wb::local
