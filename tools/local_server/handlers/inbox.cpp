/*
 * Stores messages and event counts for each player and hands them out when the town polls. Other
 * handlers write through post_inbox_message and add_to_poll_count; get_ping collects both and uses
 * them up, deleting the counts and marking the messages as brought. The game then asks for a
 * message's detail by its id and sets its status. Reading a detail or setting a status is tied to
 * the calling player's own id.
 */
#include "local_server/handlers/inbox.hpp"

#include "local_server/handlers/challenges.hpp"
#include "local_server/handlers/chat.hpp"

#include <fmt/core.h>

// The town's poll and its inbox. A message is brought by one poll only, and stays until the game marks it handled.
namespace wb::local {
namespace {

constexpr int poll_reply = 133;
constexpr int detail_reply = 38;
constexpr int no_such_message = 997;
// A poll brings messages with a status below this one.
constexpr int handled = 2;

constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS inbox (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER, type INTEGER,
        content TEXT, detail TEXT DEFAULT '{}', status INTEGER DEFAULT 0, brought INTEGER DEFAULT 0);
    CREATE INDEX IF NOT EXISTS inbox_by_user ON inbox (user_id, id);
    CREATE TABLE IF NOT EXISTS poll_counts (user_id INTEGER PRIMARY KEY, new_visitor INTEGER DEFAULT 0,
        new_follower INTEGER DEFAULT 0, friend_request INTEGER DEFAULT 0);
)";

// Each name is both a column of poll_counts and a key of the poll's reply, so a new one needs its
// column in the schema too.
constexpr const char* counts[] = {"new_visitor", "new_follower", "friend_request"};

/// A learner's inbox keeps her newest messages: a child gets some a day, from her friends, her alliance and the game.
constexpr std::int64_t most_messages_kept = 1000;

/// The holder of a token that a later login replaced is told to log out, and nothing else.
bool was_replaced(Call& call)
{
    return call.user == 0 &&
           call.db.value("SELECT superseded FROM tokens WHERE token = ?", {call.header("auth-token")}, 0) == 1;
}

std::string inbox_text(Call& call)
{
    const Json messages =
        call.db.rows("SELECT id, type, content FROM inbox WHERE user_id = ? AND brought = 0 AND status < ? ORDER BY id",
                     {call.user, handled});
    // Has to follow the SELECT, which picks its rows by brought = 0; run first, it would leave
    // nothing to bring.
    call.db.run("UPDATE inbox SET brought = 1 WHERE user_id = ?", {call.user});
    std::string text;
    for (const Json& message : messages) {
        if (!text.empty()) text += ',';
        // Two challenge messages come out as "[7|31|12-4,7|32|13-5]": type, message id, content.
        text += fmt::format("{}|{}|{}", message["type"].get<int>(), message["id"].get<std::int64_t>(),
                            message["content"].get<std::string>());
    }
    return text.empty() ? "" : "[" + text + "]";
}

Json get_ping(Call& call)
{
    Json reply{{"rtype", poll_reply}, {"messages", ""}, {"is_banned", 0}, {"need_logout", 0}};
    // A player with no row in poll_counts still gets every count, as 0.
    for (const char* count : counts) reply[count] = 0;
    if (was_replaced(call)) {
        reply["need_logout"] = 1;
        return reply;
    }
    // The endpoint is open, so the sign-in is checked here. It comes after was_replaced, whose
    // callers also have user 0 and would otherwise get this error instead of need_logout.
    if (call.user == 0) return server_error("token is not valid.");

    const Json figures = call.db.row("SELECT * FROM poll_counts WHERE user_id = ?", {call.user});
    if (!figures.is_null())
        for (const char* count : counts) reply[count] = figures[count];
    // The counts cover the time since the last poll: with the row gone, the next event starts
    // again from 0.
    call.db.run("DELETE FROM poll_counts WHERE user_id = ?", {call.user});
    reply["is_banned"] =
        call.db.value("SELECT banned_until > ? FROM players WHERE id = ?", {call.now, call.user}, 0) == 1 ? 1 : 0;
    // Only a player who was ever barred hears about the chat: that it is shut, or open again.
    if (chat_ban_end(call.db, call.user) != 0) {
        // A ban that has run out keeps its row, so the reply then says is_banned 0 and
        // timestamp_end 0, which tells the game that the chat is open again.
        const bool chat_banned = is_chat_banned(call.db, call.user, call.now);
        reply["chat_ban"] = {{"is_banned", chat_banned ? 1 : 0},
                             {"timestamp_end", chat_banned ? chat_ban_end(call.db, call.user) : 0}};
    }
    reply["messages"] = inbox_text(call);
    return reply;
}

Json get_message_detail(Call& call)
{
    // Challenges are looked up first because their inbox rows are posted without a detail; the
    // names and the seconds left come from the challenges table.
    if (std::optional<Json> challenge = challenge_detail(call.db, call.integer("message_id"), call.user, call.now))
        return *challenge;
    const Json detail =
        call.db.value("SELECT detail FROM inbox WHERE id = ? AND user_id = ?", {call.integer("message_id"), call.user});
    // Another player's message gets the same reply as one that does not exist.
    if (detail.is_null()) return {{"rtype", no_such_message}};
    return {{"rtype", detail_reply}, {"bDone", 1}, {"detail", decode_json(detail.get<std::string>())}};
}

Json set_message_status(Call& call)
{
    call.db.run("UPDATE inbox SET status = ? WHERE id = ? AND user_id = ?",
                {call.integer("status"), call.integer("message_id"), call.user});
    return acknowledgement(0);
}

const Feature inbox({
    .schema = schema,
    .endpoints = {{"getPing.php", get_ping, Access::open},
                  {"getMessageDetail.php", get_message_detail},
                  {"setMessageStatus.php", set_message_status}},
});

} // namespace

std::int64_t post_inbox_message(Database& db, UserId user, int type, const std::string& content, const Json& detail)
{
    const std::int64_t id = db.insert("INSERT INTO inbox (user_id, type, content, detail) VALUES (?, ?, ?, ?)",
                                      {user, type, content, detail.dump()});
    // Newest first, offset 1000 is the 1001st message; it and all older ones go. With 1000 or
    // fewer the subquery yields NULL, the comparison is not true and nothing is deleted.
    db.run("DELETE FROM inbox WHERE user_id = ?1 AND id <= (SELECT id FROM inbox WHERE user_id = ?1 ORDER BY id DESC "
           "LIMIT 1 OFFSET ?2)",
           {user, most_messages_kept});
    return id;
}

void add_to_poll_count(Database& db, UserId user, const std::string& count, int amount)
{
    // A column name cannot be bound as a parameter and is formatted into the SQL below, so only
    // names listed in counts get that far; others are ignored.
    if (std::ranges::find(counts, count) == std::end(counts)) return;
    // The UPDATE needs a row to work on, and each poll deletes it. OR IGNORE leaves the figures of
    // an existing row alone.
    db.run("INSERT OR IGNORE INTO poll_counts (user_id) VALUES (?)", {user});
    db.run(fmt::format("UPDATE poll_counts SET {0} = {0} + ? WHERE user_id = ?", count), {amount, user});
}

} // namespace wb::local
