#include "core/numbers.hpp"
#include "core/text.hpp"
#include "local_server/feature.hpp"
#include "local_server/guess_limit.hpp"
#include "local_server/text_limits.hpp"
#include "runtime/services.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <regex>

namespace wb::local {

namespace {

constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS scores (user_id INTEGER, game INTEGER, score INTEGER, at INTEGER,
                                       PRIMARY KEY (user_id, game, at, score));
    CREATE TABLE IF NOT EXISTS play_sessions (user_id INTEGER, game INTEGER, session TEXT,
                                              UNIQUE (user_id, game, session));
    CREATE TABLE IF NOT EXISTS play_counts (user_id INTEGER, game INTEGER, difficulty INTEGER, played INTEGER,
                                            PRIMARY KEY (user_id, game, difficulty));
    CREATE TABLE IF NOT EXISTS progress_lists (user_id INTEGER, game INTEGER, list TEXT, PRIMARY KEY (user_id, game));
    CREATE TABLE IF NOT EXISTS topic_marks (user_id INTEGER, marks TEXT, at INTEGER);
    CREATE TABLE IF NOT EXISTS games_finished (user_id INTEGER, game INTEGER, times INTEGER,
                                               PRIMARY KEY (user_id, game));
)";

enum DataType { progress_list = 0, sessions = 1, counts = 2 };

constexpr int hardest = 5;
constexpr std::int64_t longest_board = 50;
constexpr int topic_game = 3;

/// A score that is sent again, because its answer was lost, counts once.
/// A game's best score is some thousands; the boards add up a player's scores, which must never leave the numbers.
constexpr std::int64_t highest_score = 1'000'000;

/// The games are numbered in the tens.
constexpr std::int64_t highest_game = 100;

/// A learner's marks of her topic talks, and her sessions of each game, the newest: some a day over years of play.
constexpr std::int64_t most_rows_kept = 10'000;

/// A session of a game is kept as its game, difficulty, time played, start, progress and whether it was completed:
/// some forty characters.
constexpr std::size_t longest_session = 64;

/// Times that a game was finished, in one report: a learner finishes some games a day.
constexpr std::int64_t most_times_finished = 1'000'000;

Json set_player_score(Call& call)
{
    if (!call.has("mg_no") || call.integer("score") < 0 || call.integer("score") > highest_score ||
        !issue(call, scores_by_player, std::to_string(call.user)))
        return acknowledgement(139, false);
    call.db.run("INSERT OR IGNORE INTO scores VALUES (?, ?, ?, ?)",
                {call.user, call.integer("mg_no"), call.integer("score"), call.integer("timestamp")});
    return acknowledgement(139);
}

/// The player's place in each game that they have scored in, by the sum of the scores.
Json get_player_ranks(Call& call)
{
    constexpr const char* places = R"(
        SELECT game, place FROM (SELECT user_id, game, RANK() OVER (PARTITION BY game ORDER BY SUM(score) DESC) AS place
                                 FROM scores GROUP BY user_id, game) WHERE user_id = ?)";
    Json ranks = Json::object();
    for (const Json& row : call.db.rows(places, {call.integer("id")})) ranks[row["game"].dump()] = row["place"];
    return {{"rtype", 39}, {"grade_list", ranks.dump()}};
}

/// Every player's place in the game by the sum of their scores, with the three best crowned. The board's client shows
/// a thousand times the score, so it goes out in thousands.
std::string board_of(bool only_friends)
{
    return fmt::format(R"(
        SELECT user_id AS User_ID, RANK() OVER (ORDER BY SUM(score) DESC) AS Rank, chat_name AS User_Name,
               SUM(score) / 1000.0 AS Score
        FROM scores JOIN players ON players.id = scores.user_id
        WHERE game = ?1 {} GROUP BY user_id)",
                       only_friends ? "AND (user_id = ?2 OR user_id IN (SELECT other FROM friends WHERE one = ?2))"
                                    : "");
}

Json crowned(Json rows)
{
    constexpr int podium = 3;
    for (Json& row : rows) {
        const std::int64_t rank = integer_in(row["Rank"]);
        row["Trophy_Rank"] = rank >= 1 && rank <= podium ? podium + 1 - rank : 0;
    }
    return rows;
}

Json get_high_score(Call& call)
{
    const std::int64_t rows = std::clamp<std::int64_t>(call.integer("users"), 1, longest_board);
    const Json board = call.db.rows("SELECT * FROM (" + board_of(call.integer("only_friend") == 1) +
                                        ") ORDER BY Rank, User_ID LIMIT ?3",
                                    {call.integer("mg_no"), call.user, rows});
    return {{"rtype", 41}, {"bDone", 1}, {"lUsers", crowned(board).dump()}};
}

/// The players just above and below the learner, with her own row apart.
Json get_player_ranks_detail(Call& call)
{
    const std::string board = "SELECT * FROM (" + board_of(false) + ")";
    const Json own = call.db.row(board + " WHERE User_ID = ?2", {call.integer("mg_no"), call.user});
    if (own.is_null()) return {{"rtype", 40}, {"bDone", 0}, {"lCurrentUser", ""}, {"lUsers", "[]"}};
    const std::int64_t reach = std::clamp<std::int64_t>(call.integer("users"), 1, longest_board) / 2;
    const std::int64_t rank = integer_in(own["Rank"]);
    const Json near = call.db.rows(board + " WHERE Rank BETWEEN ?3 AND ?4 ORDER BY Rank, User_ID",
                                   {call.integer("mg_no"), call.user, rank - reach, rank + reach});
    return {{"rtype", 40},
            {"bDone", 1},
            {"lCurrentUser", crowned(Json::array({own})).front().dump()},
            {"lUsers", crowned(near).dump()}};
}

/// The times each difficulty of a game was played, "5-2-14" for 14 of its second, each kept at its most: only the
/// difficulties of the games are kept, as only they are read back, and a count named many times is written once.
void raise_counts(Call& call, std::int64_t game, const std::vector<std::string>& entries)
{
    std::map<int, int> most;
    for (const std::string& entry : entries) {
        const std::vector<std::string> parts = split_pieces(entry, "-");
        const int difficulty = zero_or_int(parts.size() == 3 ? parts[1] : "");
        if (difficulty < 1 || difficulty > hardest) continue;
        const auto [at, added] = most.try_emplace(difficulty, zero_or_int(parts[2]));
        at->second = std::max(at->second, zero_or_int(parts[2]));
    }
    for (const auto& [difficulty, played] : most)
        call.db.run("INSERT INTO play_counts VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE SET played = "
                    "MAX(played, excluded.played)",
                    {call.user, game, difficulty, played});
}

/// The newest of a game's sessions, each of its few fields: the older are let go as more come, and so are those of
/// one request beyond what is kept.
void keep_sessions(Call& call, std::int64_t game, std::vector<std::string> entries)
{
    if (entries.size() > most_rows_kept)
        entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(most_rows_kept));
    for (const std::string& entry : entries)
        if (entry.size() <= longest_session)
            call.db.run("INSERT OR IGNORE INTO play_sessions VALUES (?, ?, ?)", {call.user, game, entry});
    call.db.run("DELETE FROM play_sessions WHERE user_id = ?1 AND game = ?2 AND rowid NOT IN (SELECT rowid FROM "
                "play_sessions WHERE user_id = ?1 AND game = ?2 ORDER BY rowid DESC LIMIT ?3)",
                {call.user, game, most_rows_kept});
}

/// The topic game's marks of its five statements, "1-0-1-0-0", each followed by a comma.
Json keep_topic_marks(Call& call)
{
    static const std::regex five_marks("[01](-[01]){4}");
    const std::vector<std::string> entries = split_pieces(call.text("data"), ",");
    const bool valid = !entries.empty() && std::ranges::all_of(entries, [](const std::string& marks) {
        return std::regex_match(marks, five_marks);
    });
    if (valid) {
        for (const std::string& marks : entries)
            call.db.run("INSERT INTO topic_marks VALUES (?, ?, ?)", {call.user, marks, call.now});
        call.db.run("DELETE FROM topic_marks WHERE user_id = ?1 AND rowid NOT IN (SELECT rowid FROM topic_marks "
                    "WHERE user_id = ?1 ORDER BY rowid DESC LIMIT ?2)",
                    {call.user, most_rows_kept});
    }
    return acknowledgement(125, valid);
}

Json set_player_mg_data(Call& call)
{
    const std::int64_t game = call.integer("mg");
    if (call.text("data").size() > longest_records || game < 0 || game > highest_game)
        return acknowledgement(125, false);
    if (game == topic_game && !call.has("type")) return keep_topic_marks(call);
    const std::int64_t type = call.integer("type");
    if (type == progress_list)
        call.db.run("INSERT OR REPLACE INTO progress_lists VALUES (?, ?, ?)", {call.user, game, call.text("data")});
    if (type == sessions) keep_sessions(call, game, split_pieces(call.text("data"), ","));
    if (type == counts) raise_counts(call, game, split_pieces(call.text("data"), ","));
    return acknowledgement(125, type >= progress_list && type <= counts);
}

std::vector<std::string> stored_data(Call& call, std::int64_t game, std::int64_t type)
{
    if (type == progress_list)
        return call.db.column("SELECT list FROM progress_lists WHERE user_id = ? AND game = ?", {call.user, game});
    if (type == sessions)
        return call.db.column("SELECT session FROM play_sessions WHERE user_id = ? AND game = ? ORDER BY rowid",
                              {call.user, game});
    std::vector<std::string> entries;
    for (int difficulty = 1; difficulty <= hardest; ++difficulty) {
        const Json played =
            call.db.value("SELECT played FROM play_counts WHERE user_id = ? AND game = ? AND difficulty = ?",
                          {call.user, game, difficulty}, 0);
        entries.push_back(fmt::format("{}-{}-{}", game, difficulty, integer_in(played)));
    }
    return entries;
}

Json get_player_mg_data(Call& call)
{
    const std::int64_t game = call.integer("mg");
    const std::int64_t type = call.integer("type");
    return {{"rtype", 31},
            {"iGame", game},
            {"iType", type},
            {"dOut", url_encode(scp_array_to_string(stored_data(call, game, type), ","))}};
}

Json set_favorite_games(Call& call)
{
    const Json games = call.json("data");
    if (!games.is_object()) return acknowledgement(158, false);
    for (const auto& [name, game] : games.items()) {
        const std::int64_t number = zero_or_int(name);
        const std::int64_t times = game.contains("times_finished") ? integer_in(game["times_finished"]) : -1;
        if (number >= 0 && number <= highest_game && times >= 0 && times <= most_times_finished)
            call.db.run(
                "INSERT INTO games_finished VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET times = times + excluded.times",
                {call.user, number, times});
    }
    return acknowledgement(158);
}

Json get_favorite_games(Call& call)
{
    Json reply = acknowledgement(55);
    // Without a count the people lists ask for them all; a limit of -1 is none.
    const std::int64_t most = call.has("n") ? call.integer("n") : -1;
    reply["fav_games"] =
        call.db.column("SELECT game FROM games_finished WHERE user_id = ? ORDER BY times DESC, game LIMIT ?",
                       {call.integer("id"), most});
    return reply;
}

const Feature minigames({
    .schema = schema,
    .endpoints = {{"setPlayerScore.php", set_player_score},
                  {"getPlayerRanks.php", get_player_ranks, Access::signed_in},
                  {"getHighScore.php", get_high_score},
                  {"getPlayerRanksDetail.php", get_player_ranks_detail},
                  {"set_player_mg_data.php", set_player_mg_data},
                  {"get_player_mg_data.php", get_player_mg_data},
                  {"getFavoriteGames.php", get_favorite_games, Access::signed_in},
                  {"setFavoriteGames.php", set_favorite_games}},
});

} // namespace

} // namespace wb::local
