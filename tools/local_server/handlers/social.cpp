/*
 * Keeps follows, friendships and friend requests in the database and reads them afresh for each
 * answer. A request begins in set_friend_request as a pending row, is listed by requesters_of, and
 * ends in set_accept_request, which closes it and on a yes writes the friendship. The code_rewards
 * row is written when the request is sent, while by_code carries the owner's share over to the
 * answer. Handlers that change something do so before they build the reply, so its counts show the
 * new state. The functions after the anonymous namespace offer the same lists and checks by user
 * id, without a Call.
 */
#include "local_server/handlers/social.hpp"

#include "local_server/guess_limit.hpp"
#include "local_server/handlers/inbox.hpp"
#include "local_server/text_limits.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <random>

// Who follows whom, who are friends, and the requests between them. Every answer is about the player that the token
// names; another player is only ever the "oid" of a request.
namespace wb::local {
namespace {

// The two-column primary keys let INSERT OR IGNORE turn a repeated follow or friendship into no
// change. friend_requests has no such key: one sender may have several pending rows for the same
// receiver, so its readers group them or take a MAX. The players, visits and visit_tally tables
// are used below but not created by this schema.
constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS follows (follower INTEGER, followed INTEGER, at INTEGER,
        PRIMARY KEY (follower, followed));
    -- Each friendship is held both ways round, so that either side finds it by its first column.
    CREATE TABLE IF NOT EXISTS friends (one INTEGER, other INTEGER, since INTEGER, PRIMARY KEY (one, other));
    -- A request "by code" is one made by the first use of the receiver's friend code, which pays her when she takes it.
    CREATE TABLE IF NOT EXISTS friend_requests (id INTEGER PRIMARY KEY AUTOINCREMENT, sender INTEGER,
        receiver INTEGER, at INTEGER, by_code INTEGER DEFAULT 0, status INTEGER DEFAULT 0);
    -- A learner is rewarded once for each player whose friend code she used.
    CREATE TABLE IF NOT EXISTS code_rewards (user_id INTEGER, owner INTEGER, PRIMARY KEY (user_id, owner));
)";

constexpr int following_reply = 19;
constexpr int followers_reply = 20;
constexpr int friends_reply = 21;
constexpr int requests_reply = 22;
constexpr int stats_reply = 18;
constexpr int code_check_reply = 46;
constexpr int follow_reply = 115;
constexpr int request_reply = 117;
constexpr int unfriend_reply = 119;
constexpr int unfollow_reply = 120;
constexpr int new_visitors_reply = 134;
constexpr int answer_reply = 136;
constexpr int find_cities_reply = 28;
constexpr int search_reply = 57;

// These values are stored in friend_requests.status. The queries and the column's default write
// pending as a plain 0, so renumbering it here would part the code from its own SQL and from rows
// already stored.
enum RequestStatus { pending = 0, accepted = 1, declined = 2 };

/// A learner may ask the same player again this long after a request that is still unanswered.
constexpr std::int64_t ask_again_after = 20 * 3600;
constexpr int friend_answer_message = 1;
constexpr std::size_t most_found = 20;

// The statement must take the user as its one parameter; its ORDER BY decides the order of the
// list.
Json ids(Database& db, std::string_view sql, UserId user)
{
    return db.column(sql, {user});
}

// Friends whose player row is gone are left out here, though their friends rows may remain, so
// counts taken from this list leave them out too. The id breaks ties between friendships of the
// same second, which keeps the order steady from call to call.
Json friends_of(Database& db, UserId user)
{
    return ids(db,
               "SELECT other FROM friends WHERE one = ? AND other IN (SELECT id FROM players) ORDER BY since, other",
               user);
}

// A follows row (4, 9) means that 4 follows 9: this list for 4 holds 9, and followers_of for 9
// holds 4.
Json following_of(Database& db, UserId user)
{
    return ids(db,
               "SELECT followed FROM follows WHERE follower = ? AND followed IN (SELECT id FROM players) ORDER BY at, "
               "followed",
               user);
}

Json followers_of(Database& db, UserId user)
{
    return ids(db,
               "SELECT follower FROM follows WHERE followed = ? AND follower IN (SELECT id FROM players) ORDER BY at, "
               "follower",
               user);
}

/// Those who asked the learner and wait for her answer, each once, the first to ask first.
Json requesters_of(Database& db, UserId user)
{
    // A sender who asked again after the wait has two pending rows; GROUP BY folds them into one,
    // and MIN(id) keeps the place of the first. Players who are friends already are left out even
    // if a row is still pending.
    return db.column("SELECT sender FROM friend_requests WHERE receiver = ?1 AND status = 0 AND sender NOT IN "
                     "(SELECT other FROM friends WHERE one = ?1) AND sender IN (SELECT id FROM players) GROUP BY "
                     "sender ORDER BY MIN(id)",
                     {user});
}

/// "[1,2,3]", the form the game reads its request list in.
std::string bracketed(const Json& list)
{
    std::string text;
    for (const Json& id : list) text += (text.empty() ? "" : ",") + std::to_string(integer_in(id));
    return "[" + text + "]";
}

// The ids 4 and 9 give "4,9", and an empty list gives an empty text where bracketed gives "[]".
std::string joined(const Json& list)
{
    std::string text;
    for (const Json& id : list) text += (text.empty() ? "" : ",") + std::to_string(integer_in(id));
    return text;
}

// The ids checked here mostly come from the request or from a code lookup that answers 0 for
// nobody, so zero and negative values are turned down before the query.
bool is_player(Database& db, UserId user)
{
    return user > 0 && !db.row("SELECT 1 FROM players WHERE id = ?", {user}).is_null();
}

/// Visitors as "id-visits" joined by ","; the most recent first.
std::string visitor_text(Database& db, UserId user)
{
    // A visitor without a row in visit_tally counts as one visit, since the visit itself is on
    // record. Three visits by 12 and a lone untallied one by 7 give "12-3,7-1".
    const Json rows =
        db.rows("SELECT v.visitor AS id, COALESCE(t.times, 1) AS times FROM visits v LEFT JOIN visit_tally t ON "
                "t.visitor = v.visitor AND t.owner = v.owner WHERE v.owner = ? ORDER BY v.at DESC",
                {user});
    std::string text;
    for (const Json& row : rows)
        text += fmt::format("{}{}-{}", text.empty() ? "" : ",", integer_in(row["id"]), integer_in(row["times"]));
    return text;
}

// Reads the visits table from the other side: the owners this user went to, latest first, without
// visit counts.
std::string visited_text(Database& db, UserId user)
{
    return joined(ids(db, "SELECT owner FROM visits WHERE visitor = ? ORDER BY at DESC", user));
}

// The count is taken from the same list that is sent, so the two cannot disagree.
Json list_reply(int rtype, std::string_view field, const Json& list)
{
    return {{"rtype", rtype}, {"iCount", list.size()}, {field, json_text(list)}};
}

Json get_friends(Call& call)
{
    return list_reply(friends_reply, "dFriends", friends_of(call.db, call.user));
}

Json get_following(Call& call)
{
    return list_reply(following_reply, "dFollowing", following_of(call.db, call.user));
}

Json get_followers(Call& call)
{
    return list_reply(followers_reply, "dFollowers", followers_of(call.db, call.user));
}

// Builds its reply by hand instead of through list_reply, because dReqs needs the bracketed form.
Json get_friend_requests(Call& call)
{
    const Json senders = requesters_of(call.db, call.user);
    return {{"rtype", requests_reply}, {"iCount", senders.size()}, {"dReqs", bracketed(senders)}};
}

Json get_social_stats(Call& call)
{
    Database& db = call.db;
    // The follow and friend counts are sizes of the filtered lists, not bare row counts, so they
    // match what the list endpoints return. social_sections sends the same fields under
    // "SocialStats"; a change to one belongs in the other.
    return {{"rtype", stats_reply},
            {"iVisitor", db.value("SELECT count(*) FROM visits WHERE owner = ?", {call.user}, 0)},
            {"iFollowing", following_of(db, call.user).size()},
            {"iFollower", followers_of(db, call.user).size()},
            {"iFriends", friends_of(db, call.user).size()},
            {"dVisitor", visitor_text(db, call.user)},
            {"dVisitHistory", visited_text(db, call.user)}};
}

/// Those who came since the learner last asked; asking marks them seen.
Json get_new_visitors(Call& call)
{
    // The list must be read before the update below, which clears the very mark it selects by. In
    // the other order the reply would be empty every time.
    const Json visitors =
        ids(call.db, "SELECT visitor FROM visits WHERE owner = ? AND seen = 0 ORDER BY at DESC", call.user);
    call.db.run("UPDATE visits SET seen = 1 WHERE owner = ?", {call.user});
    return {{"rtype", new_visitors_reply}, {"new_visitor_ids", joined(visitors)}};
}

/// The owner of a code, in any letter case; 0 for nobody.
UserId owner_of_code(Database& db, std::string code)
{
    // The sign is taken as unsigned char because toupper is undefined for negative values, which a
    // plain char may hold for bytes beyond ASCII. Capitals are the right case to look for, since
    // friend_code_of hands out no small letters.
    std::ranges::transform(code, code.begin(), [](unsigned char sign) { return std::toupper(sign); });
    // Without this an empty code would match a player whose friend_code is still empty.
    if (code.empty()) return 0;
    return integer_in(db.value("SELECT id FROM players WHERE friend_code = ?", {code}, 0));
}

Json check_friend_code(Call& call)
{
    const UserId owner = owner_of_code(call.db, call.text("code"));
    // The learner's own code gets the same answer as an unknown one, in line with
    // set_friend_request, which refuses a request to oneself.
    if (owner == 0 || owner == call.user)
        return {{"rtype", code_check_reply}, {"message", "User Not Found"}, {"is_already_rewarded", 0}};
    // The column aliases become the field names of user_detail, so they are part of the reply and
    // not just labels.
    const Json detail = call.db.row("SELECT id AS User_ID, chat_name AS Chat_Name, user_name AS User_Name, avatar AS "
                                    "Avatar_Index, level AS Level FROM players WHERE id = ?",
                                    {owner});
    // Looks for the same row that set_friend_request consults, so the game can tell beforehand
    // whether using the code would still pay.
    const bool rewarded =
        !call.db.row("SELECT 1 FROM code_rewards WHERE user_id = ? AND owner = ?", {call.user, owner}).is_null();
    return {{"rtype", code_check_reply},
            {"message", "User Found"},
            {"user_detail", detail},
            {"is_already_rewarded", rewarded ? 1 : 0}};
}

// Has the same fields as the reply to a request that was sent, with done and key at 0. Only the
// refusal for asking too soon passes a time to wait.
Json refusal(std::string_view message, std::int64_t minutes_left = 0)
{
    return {{"rtype", request_reply},    {"done", 0},          {"key", 0}, {"message", message},
            {"time_left", minutes_left}, {"instant_reward", 0}};
}

/// By user id ("oid") or by friend code ("fc"). A code pays its user once for each owner, at once, and its owner once
/// the friendship is made; each of them only a few times a day.
Json set_friend_request(Call& call)
{
    const bool by_code = call.has("fc");
    // An unknown code gives 0, which is_player refuses below, so both ways of naming a player end
    // in the same message. When "fc" is present, "oid" is not looked at.
    const UserId other = by_code ? owner_of_code(call.db, call.text("fc")) : call.integer("oid");
    if (other == call.user || !is_player(call.db, other)) return refusal("There is no such player.");
    if (are_friends(call.db, call.user, other)) return refusal("You are friends already.");
    // MAX over no rows is null, which means that no request is pending. Only pending rows count,
    // so a declined one does not hold up a new request.
    const Json last = call.db.value(
        "SELECT MAX(at) FROM friend_requests WHERE sender = ? AND receiver = ? AND status = 0", {call.user, other});
    if (!last.is_null() && call.now - integer_in(last) < ask_again_after) {
        // Rounded up to whole minutes, so a wait that is not over never shows as 0: 30 seconds
        // left give (30 + 59) / 60 = 1, and an hour after asking, 68400 seconds left give 1140.
        const std::int64_t seconds_left = ask_again_after - (call.now - integer_in(last));
        return refusal("You have asked already.", (seconds_left + 59) / 60);
    }
    const std::string sender = std::to_string(call.user);
    // Only the first use of an owner's code pays, the owner too: a request by code that was used before is a plain
    // request. The game tells the player who typed the code of no reward as of a request not sent, so a request that
    // would pay beyond her day's share is not sent.
    const bool rewarded =
        by_code &&
        call.db.row("SELECT 1 FROM code_rewards WHERE user_id = ? AND owner = ?", {call.user, other}).is_null();
    if (rewarded && !may_issue(call, code_rewards_by_user, sender))
        return refusal("You have used many friend codes today. Try again tomorrow.");
    if (!may_issue(call, friend_requests_by_sender, sender))
        return refusal("You have asked many players. Try again later.");
    // Counted only now that both limits have agreed, so a refusal by the second takes nothing from
    // the learner's share of either.
    count_issued(call, friend_requests_by_sender, sender);
    // by_code is set from rewarded, not from how the player was named. A second request with the
    // same code is stored as 0, just like one by user id.
    const std::int64_t key =
        call.db.insert("INSERT INTO friend_requests (sender, receiver, at, by_code) VALUES (?, ?, ?, ?)",
                       {call.user, other, call.now, rewarded ? 1 : 0});
    add_to_poll_count(call.db, other, "friend_request");
    if (rewarded) {
        // Written on sending, whatever the answer will be: a request that is later declined has
        // still used up this code's one reward for the learner.
        call.db.run("INSERT INTO code_rewards VALUES (?, ?)", {call.user, other});
        count_issued(call, code_rewards_by_user, sender);
    }
    return {{"rtype", request_reply},
            {"done", 1},
            {"key", key},
            {"message", "Your request was sent."},
            {"time_left", 0},
            {"instant_reward", rewarded ? 1 : 0}};
}

/// Tells whoever asked what became of it; the owner of a code that made a friendship hears of it too when it pays her.
void tell_answer(Call& call, UserId asker, bool yes, bool pays_owner)
{
    // If 12 accepts 7, then 7 is sent "1-12-0" and "12-1"; on a no the texts are "0-12-0" and
    // "12-0". When the code pays, 12 is also sent "1-7-1" and "7-1", the closing 1 of the first
    // text marking the paid side.
    const std::string me = std::to_string(call.user);
    post_inbox_message(call.db, asker, friend_answer_message, fmt::format("{}-{}-0", yes ? 1 : 0, me),
                       fmt::format("{}-{}", me, yes ? 1 : 0));
    if (yes && pays_owner)
        post_inbox_message(call.db, call.user, friend_answer_message, fmt::format("1-{}-1", asker),
                           fmt::format("{}-1", asker));
}

/// Answers every open request of that player at once. Answering twice, or a request that was withdrawn, changes
/// nothing.
Json set_accept_request(Call& call)
{
    const UserId asker = call.integer("oid");
    const bool yes = call.integer("s") == 1;
    // If the learner was asked by code and later again by a plain request, the pending rows hold 1
    // and 0; MAX gives 1, so the owner's payment is not lost. With nothing pending it is null, and
    // the answer is refused below before anything is written.
    const Json by_code =
        call.db.value("SELECT MAX(by_code) FROM friend_requests WHERE sender = ? AND receiver = ? AND status = 0",
                      {asker, call.user});
    if (by_code.is_null() || !is_player(call.db, asker)) return acknowledgement(answer_reply, false);
    // Closes the requests in both directions, so that two players who asked each other are not
    // left with an open request after one of them has answered. The bare ? is parameter 1, the new
    // status, and ?2 and ?3 are the two players.
    call.db.run("UPDATE friend_requests SET status = ? WHERE status = 0 AND ((sender = ?2 AND receiver = ?3) OR "
                "(sender = ?3 AND receiver = ?2))",
                {yes ? accepted : declined, asker, call.user});
    if (yes) {
        // For learner 5 and asker 9 this writes (5, 9) and (9, 5) with the same time. Rows that
        // exist already are kept with their old date.
        call.db.run("INSERT OR IGNORE INTO friends VALUES (?1, ?2, ?3), (?2, ?1, ?3)", {call.user, asker, call.now});
    }
    const std::string owner = std::to_string(call.user);
    // The owner of the code is paid while her day's share lasts; beyond it the friendship is made all the same.
    const bool pays_owner = yes && integer_in(by_code) == 1 && may_issue(call, code_rewards_by_owner, owner);
    if (pays_owner) count_issued(call, code_rewards_by_owner, owner);
    tell_answer(call, asker, yes, pays_owner);
    return acknowledgement(answer_reply);
}

/// Of another player's list, what is the learner's to know: whether she is in it. Whom else the other plays with is
/// the other's own.
Json as_it_concerns(const Call& call, const Json& list)
{
    // The result is either empty or holds just the learner's own id, so a reply built from it may
    // show a count larger than its list.
    Json concerning = Json::array();
    if (std::ranges::find(list, Json(call.user)) != list.end()) concerning.push_back(call.user);
    return concerning;
}

// Shared by follow and unfollow, which differ only in rtype. It must run after the change, as it
// reads both lists again. iCountO is the other player's full number of followers, while dFollowedO
// is cut down by as_it_concerns.
Json relation(Call& call, int rtype, UserId other)
{
    return {{"rtype", rtype},
            {"iUser", call.user},
            {"iOther", other},
            {"iCountP", following_of(call.db, call.user).size()},
            {"iCountO", followers_of(call.db, other).size()},
            {"dFollowingP", json_text(following_of(call.db, call.user))},
            {"dFollowedO", json_text(as_it_concerns(call, followers_of(call.db, other)))}};
}

Json set_following(Call& call)
{
    const UserId other = call.integer("oid");
    // The insert stands last in the condition, so it runs only for a real player other than the
    // learner. It reports 1 only for a new row; following somebody twice does not add to her poll
    // count again.
    if (other != call.user && is_player(call.db, other) &&
        call.db.run("INSERT OR IGNORE INTO follows VALUES (?, ?, ?)", {call.user, other, call.now}) == 1)
        add_to_poll_count(call.db, other, "new_follower");
    return relation(call, follow_reply, other);
}

Json delete_following(Call& call)
{
    const UserId other = call.integer("oid");
    call.db.run("DELETE FROM follows WHERE follower = ? AND followed = ?", {call.user, other});
    return relation(call, unfollow_reply, other);
}

Json delete_friend(Call& call)
{
    const UserId other = call.integer("oid");
    // Both rows of the pair go in one statement, since are_friends looks at only one of them and a
    // leftover row would keep the friendship alive for one side.
    const bool ended = call.db.run("DELETE FROM friends WHERE (one = ?1 AND other = ?2) OR (one = ?2 AND other = ?1)",
                                   {call.user, other}) > 0;
    return {{"rtype", unfriend_reply},
            {"iUser", call.user},
            {"iOther", other},
            {"iCountP", friends_of(call.db, call.user).size()},
            {"iCountO", friends_of(call.db, other).size()},
            {"dFriendsP", json_text(friends_of(call.db, call.user))},
            {"dFriendsO", json_text(as_it_concerns(call, friends_of(call.db, other)))},
            {"bDone", ended ? 1 : 0},
            {"sMessage", ended ? "You are no longer friends." : "You were not friends."}};
}

/// The towns of the learner's friends, for the town's list of places to go.
Json find_cities(Call& call)
{
    const Json list = friends_of(call.db, call.user);
    return {{"rtype", find_cities_reply}, {"iCount", list.size()}, {"dList", joined(list)}};
}

/// Players whose mayor or town name holds the query, in any letter case. The learner never finds herself.
Json search_users(Call& call)
{
    const std::string query = text_in(call.payload(), "query");
    // No name holds a query longer than a name; and a long one would be made lower-case again for every player.
    if (query.empty() || !fits_box(query, longest_player_name))
        return {{"users", ""}, {"users_detail", Json::object()}};
    // instr looks for the query as plain text, so "%" and "_" in it are ordinary signs and not
    // wildcards as they would be with LIKE. Ordering by id makes the cut at most_found the same
    // for the same query.
    const Json found =
        call.db.column("SELECT id FROM players WHERE id != ?1 AND (instr(lower(chat_name), lower(?2)) > 0 OR "
                       "instr(lower(user_name), lower(?2)) > 0) ORDER BY id LIMIT ?3",
                       {call.user, query, most_found});
    return {{"users", joined(found)}, {"users_detail", Json::object()}};
}

/// What its replies say, in the languages the game asks in.
const std::vector<Wording> wordings = {
    {"Your request was sent.",
     {{"es", "Tu solicitud se ha enviado."},
      {"te", "నీ అభ్యర్థన పంపబడింది."},
      {"my", "တောင်းဆိုချက် ပို့ပြီးပြီ။"},
      {"bn", "তোমার অনুরোধ পাঠানো হয়েছে।"},
      {"ne", "तिम्रो अनुरोध पठाइयो।"},
      {"pt", "Seu pedido foi enviado."},
      {"id", "Permintaanmu sudah dikirim."},
      {"vi", "Đã gửi yêu cầu của bạn."},
      {"hi", "तुम्हारा अनुरोध भेज दिया गया।"}}},
    {"You are no longer friends.",
     {{"es", "Ya no sois amigos."},
      {"te", "మీరు ఇక స్నేహితులు కారు."},
      {"my", "သူငယ်ချင်း မဟုတ်တော့ဘူး။"},
      {"bn", "তোমরা আর বন্ধু নও।"},
      {"ne", "तिमीहरू अब साथी होइनौ।"},
      {"pt", "Vocês não são mais amigos."},
      {"id", "Kalian sudah tidak berteman."},
      {"vi", "Hai bạn không còn là bạn bè nữa."},
      {"hi", "अब तुम दोस्त नहीं हो।"}}},
    {"You were not friends.",
     {{"es", "No erais amigos."},
      {"te", "మీరు స్నేహితులు కాదు."},
      {"my", "သူငယ်ချင်း မဟုတ်ခဲ့ဘူး။"},
      {"bn", "তোমরা বন্ধু ছিলে না।"},
      {"ne", "तिमीहरू साथी थिएनौ।"},
      {"pt", "Vocês não eram amigos."},
      {"id", "Kalian belum berteman."},
      {"vi", "Hai bạn chưa từng là bạn bè."},
      {"hi", "तुम दोस्त नहीं थे।"}}},
    {"There is no such player.",
     {{"es", "Ese jugador no existe."},
      {"te", "అలాంటి ఆటగాడు లేరు."},
      {"my", "ဒီလို ကစားသူ မရှိဘူး။"},
      {"bn", "এমন কোনো খেলোয়াড় নেই।"},
      {"ne", "त्यस्तो खेलाडी छैन।"},
      {"pt", "Esse jogador não existe."},
      {"id", "Pemain itu tidak ada."},
      {"vi", "Không có người chơi đó."},
      {"hi", "ऐसा कोई खिलाड़ी नहीं है।"}}},
    {"You are friends already.",
     {{"es", "Ya sois amigos."},
      {"te", "మీరు ఇప్పటికే స్నేహితులు."},
      {"my", "သူငယ်ချင်း ဖြစ်ပြီးသား။"},
      {"bn", "তোমরা আগে থেকেই বন্ধু।"},
      {"ne", "तिमीहरू पहिल्यै साथी हौ।"},
      {"pt", "Vocês já são amigos."},
      {"id", "Kalian sudah berteman."},
      {"vi", "Hai bạn đã là bạn bè rồi."},
      {"hi", "तुम पहले से दोस्त हो।"}}},
    {"You have asked many players. Try again later.",
     {{"es", "Has pedido a muchos jugadores. Inténtalo más tarde."},
      {"te", "నువ్వు చాలా మంది ఆటగాళ్లను అడిగావు. తర్వాత మళ్లీ ప్రయత్నించు."},
      {"my", "ကစားသူ အများကြီးကို တောင်းဆိုပြီးပြီ။ နောက်မှ ထပ်ကြိုးစားပါ။"},
      {"bn", "তুমি অনেক খেলোয়াড়কে বলেছ। পরে আবার চেষ্টা করো।"},
      {"ne", "तिमीले धेरै खेलाडीलाई सोधिसक्यौ। पछि फेरि प्रयास गर।"},
      {"pt", "Você pediu a muitos jogadores. Tente mais tarde."},
      {"id", "Kamu sudah meminta ke banyak pemain. Coba lagi nanti."},
      {"vi", "Bạn đã mời nhiều người chơi. Hãy thử lại sau."},
      {"hi", "तुमने बहुत सारे खिलाड़ियों से पूछा है। बाद में फिर कोशिश करो।"}}},
    {"You have asked already.",
     {{"es", "Ya lo has pedido."},
      {"te", "నువ్వు ఇప్పటికే అడిగావు."},
      {"my", "တောင်းဆိုပြီးပြီ။"},
      {"bn", "তুমি আগেই বলেছ।"},
      {"ne", "तिमीले पहिल्यै भनिसक्यौ।"},
      {"pt", "Você já pediu."},
      {"id", "Kamu sudah meminta."},
      {"vi", "Bạn đã gửi lời mời rồi."},
      {"hi", "तुम पहले ही पूछ चुके हो।"}}},
};

// Must stay below wordings: objects at namespace scope in one source file are initialized in the
// order of their definitions, and this one reads that vector while it is built. The entries there
// are listed under the English sentences of the replies, so a sentence changed in a handler must
// be changed there too.
const Feature social({
    .schema = schema,
    .endpoints = {{"getFriends.php", get_friends},
                  {"getFollowing.php", get_following},
                  {"getFollowers.php", get_followers},
                  {"getFriendRequests.php", get_friend_requests},
                  {"getSocialStats.php", get_social_stats},
                  {"getNewVisitor.php", get_new_visitors},
                  {"getFindCities.php", find_cities},
                  {"checkFriendCode.php", check_friend_code, Access::signed_in},
                  {"setFriendRequest.php", set_friend_request},
                  {"setAcceptRequest.php", set_accept_request},
                  {"setFollowing.php", set_following},
                  {"deleteFollowing.php", delete_following},
                  {"deleteFriend.php", delete_friend}},
    .game_data = {{"user", "search", search_reply, search_users}},
    .wordings = wordings,
});

} // namespace

std::string friend_code_of(Database& db, UserId user)
{
    // I, O, 0 and 1 are left out, as they are easily mistaken for one another when a code is read
    // aloud or copied. The remaining 32 signs divide the generator's range evenly, so each is
    // equally likely.
    constexpr std::string_view signs = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    constexpr std::size_t length = 8;
    const std::string given = db.value("SELECT friend_code FROM players WHERE id = ?", {user}, "").get<std::string>();
    // A code once given is kept, so one that a learner has passed on goes on working. A value of
    // any other length, such as the empty one, is replaced below.
    if (given.size() == length) return given;
    std::random_device random;
    for (;;) {
        std::string code;
        for (std::size_t sign = 0; sign < length; ++sign) code += signs[random() % signs.size()];
        // A code that is taken already is thrown away and a new one drawn, because owner_of_code
        // expects a code to lead to one player.
        if (!db.row("SELECT 1 FROM players WHERE friend_code = ?", {code}).is_null()) continue;
        db.run("UPDATE players SET friend_code = ? WHERE id = ?", {code, user});
        return code;
    }
}

bool are_friends(Database& db, UserId one, UserId other)
{
    // One direction is enough, because friendships are written and deleted as pairs of rows.
    return !db.row("SELECT 1 FROM friends WHERE one = ? AND other = ?", {one, other}).is_null();
}

// The direction matters: a request from the second player to the first is not found.
bool has_pending_request(Database& db, UserId from, UserId to)
{
    return !db.row("SELECT 1 FROM friend_requests WHERE sender = ? AND receiver = ? AND status = 0", {from, to})
                .is_null();
}

// Gathers in one object what the separate list and stats endpoints answer, for any given user.
// Following, Followers and Friends come from list_reply and so carry their rtype, while
// SocialStats and FriendRequests go without one.
Json social_sections(Database& db, UserId user)
{
    const Json requests = requesters_of(db, user);
    return {{"SocialStats",
             {{"iVisitor", db.value("SELECT count(*) FROM visits WHERE owner = ?", {user}, 0)},
              {"iFollowing", following_of(db, user).size()},
              {"iFollower", followers_of(db, user).size()},
              {"iFriends", friends_of(db, user).size()},
              {"dVisitor", visitor_text(db, user)},
              {"dVisitHistory", visited_text(db, user)}}},
            {"Following", list_reply(following_reply, "dFollowing", following_of(db, user))},
            {"Followers", list_reply(followers_reply, "dFollowers", followers_of(db, user))},
            {"Friends", list_reply(friends_reply, "dFriends", friends_of(db, user))},
            {"FriendRequests", {{"iCount", requests.size()}, {"dReqs", bracketed(requests)}}}};
}

} // namespace wb::local
