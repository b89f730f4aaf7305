/*
 * Keeps one row per challenge, tied to the inbox message that announces it. set_challenge writes
 * the row, posts the message and then stores the message's id back in the row. challenge_detail
 * finds the row again by that message id, find_challenge by the challenge's own id. Neither lookup
 * filters on expires_at, so a caller of find_challenge has to compare it with the clock itself.
 */
#include "local_server/handlers/challenges.hpp"

#include "local_server/guess_limit.hpp"
#include "local_server/handlers/inbox.hpp"

#include <algorithm>

// Friend challenges: the challenger registers one here, the challenged player hears of it through her inbox, and the
// session server puts both into one duel once she accepts in time.
namespace wb::local {
namespace {

constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS challenges (id INTEGER PRIMARY KEY AUTOINCREMENT, challenger INTEGER,
        challengee INTEGER, game INTEGER, expires_at INTEGER, message_id INTEGER DEFAULT 0);
)";

// In seconds, like call.now: a challenge registered at 1000 gets expires_at 1180.
constexpr std::int64_t answer_time = 180;
constexpr int duel_games[] = {4, 5, 7, 8, 10};
constexpr int challenge_message = 7;

Json set_challenge(Call& call)
{
    const UserId challengee = call.integer("oid");
    const std::int64_t game = call.integer("mg");
    const bool known = call.db.value("SELECT COUNT(*) FROM players WHERE id = ?", {challengee}, 0) == 1;
    // The checks run left to right and issue comes last, so an unknown player, oneself or a game
    // outside duel_games is refused before the sender's limit is consulted.
    if (!known || challengee == call.user || std::ranges::count(duel_games, game) == 0 ||
        !issue(call, challenges_by_sender, std::to_string(call.user)))
        return {{"rtype", 154}, {"done", 0}};
    const std::int64_t id =
        call.db.insert("INSERT INTO challenges (challenger, challengee, game, expires_at) VALUES (?, ?, ?, ?)",
                       {call.user, challengee, game, call.now + answer_time});
    // The content carries the challenge's id and game, so challenge 12 for game 7 reads "12-7".
    // The row therefore has to exist before the message does.
    const std::int64_t message =
        post_inbox_message(call.db, challengee, challenge_message, std::to_string(id) + "-" + std::to_string(game));
    // Until this runs message_id is 0, and challenge_detail cannot find the challenge by its
    // message.
    call.db.run("UPDATE challenges SET message_id = ? WHERE id = ?", {message, id});
    return {{"rtype", 154}, {"done", 1}, {"challengeID", id}};
}

const Feature challenges({
    .schema = schema,
    .endpoints = {{"setChallengeMultiplayer.php", set_challenge}},
});

} // namespace

std::optional<Json> challenge_detail(Database& db, std::int64_t message_id, UserId reader, std::int64_t now)
{
    const Json challenge =
        db.row("SELECT challenges.id, game, expires_at, chat_name, avatar FROM challenges JOIN players ON players.id = "
               "challenger WHERE message_id = ? AND challengee = ?",
               {message_id, reader});
    if (challenge.is_null()) return std::nullopt;
    return Json{{"rtype", 38},
                {"bDone", 1},
                {"challenger", {{"Chat_Name", challenge["chat_name"]}, {"Local_Icon_Index", challenge["avatar"]}}},
                {"iSecondLeft", std::max<std::int64_t>(0, integer_in(challenge["expires_at"]) - now)},
                {"challengeID", challenge["id"]},
                {"indexMG", challenge["game"]}};
}

std::optional<Challenge> find_challenge(Database& db, std::int64_t id)
{
    const Json row = db.row("SELECT challenger, challengee, game, expires_at FROM challenges WHERE id = ?", {id});
    if (row.is_null()) return std::nullopt;
    return Challenge{.id = id,
                     .challenger = integer_in(row["challenger"]),
                     .challengee = integer_in(row["challengee"]),
                     .game = static_cast<int>(integer_in(row["game"])),
                     .expires_at = integer_in(row["expires_at"])};
}

} // namespace wb::local
