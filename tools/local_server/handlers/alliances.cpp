/*
 * Carries an alliance from its founding to its closing, around two tables: alliances, and
 * alliance_members, where a learner has one row at most. Handlers that depend on membership look
 * it up there for the caller instead of believing the request, and those that change something
 * refuse at the first rule broken. Founding enters the creator directly, joining goes through
 * admit, and a founder's leaving passes the alliance to an heir or deletes it. Who leads is kept
 * twice, as creator_id and as a rank, and the two have to move together.
 */
#include "local_server/handlers/alliances.hpp"

#include "local_server/guess_limit.hpp"
#include "local_server/handlers/inbox.hpp"
#include "local_server/handlers/social.hpp"
#include "local_server/text_limits.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <string>

// Alliances: groups of learners (a class, a family, friends) with a badge, a name and a few words about them. The one
// who founds an alliance is its first member and its creator.
namespace wb::local {
namespace {

// The UNIQUE marks carry rules the handlers rely on: one alliance for a user, one alliance for a
// name_key, one request for a learner and an alliance. AUTOINCREMENT keeps SQLite from giving an
// old id to a new row, so a departure that names a closed alliance can never come to mean a later
// one.
constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS alliances (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, name_key TEXT UNIQUE,
        info TEXT, icon INTEGER DEFAULT 0, is_private INTEGER DEFAULT 0, level INTEGER DEFAULT 1, xp REAL DEFAULT 1,
        max_user INTEGER DEFAULT 10, cash REAL DEFAULT 0, token REAL DEFAULT 0, stars REAL DEFAULT 0,
        creator_id INTEGER, created INTEGER);
    CREATE TABLE IF NOT EXISTS alliance_members (id INTEGER PRIMARY KEY AUTOINCREMENT, alliance_id INTEGER,
        user_id INTEGER UNIQUE, rank INTEGER DEFAULT 0, joined INTEGER);
    CREATE TABLE IF NOT EXISTS alliance_join_requests (id INTEGER PRIMARY KEY AUTOINCREMENT, alliance_id INTEGER,
        user_id INTEGER, message TEXT, asked INTEGER, UNIQUE (alliance_id, user_id));
    CREATE TABLE IF NOT EXISTS alliance_invitations (id INTEGER PRIMARY KEY AUTOINCREMENT, alliance_id INTEGER,
        user_id INTEGER, sender_id INTEGER, status INTEGER DEFAULT 0, sent INTEGER);
    CREATE TABLE IF NOT EXISTS alliance_departures (id INTEGER PRIMARY KEY AUTOINCREMENT, alliance_id INTEGER,
        user_id INTEGER, at INTEGER);
)";

/// The invitation's status once she has said yes; 0 while it waits, 2 after a no.
constexpr int invitation_accepted = 1;
constexpr int alliance_news = 9;

// Badges are numbered from 0, so the highest is 5; badge_in holds icons to that range.
constexpr int badge_count = 6;
// This limit and the three below count letters as letters() does, after trimming. The refusals and
// their translations state 4 to 25 and 6 to 140 as plain text, so a new limit means new sentences.
constexpr int shortest_name = 4;
constexpr int longest_name = 25;
constexpr int shortest_info = 6;
constexpr int longest_info = 140;
// Written as text because it stands in for a setting, which create_alliance turns into a number.
// Each alliance keeps the figure it was founded with in max_user, so a changed setting does not
// touch those that exist.
constexpr const char* member_limit = "10"; ///< For a new alliance, unless set otherwise.
// The largest page a search gives, whatever the request asks for. It also bounds the work, since
// each result takes several queries to put together.
constexpr int most_results = 20;

// Counts UTF-8 characters by leaving out continuation bytes, whose top two bits are 10. "Niño" has
// five bytes, the fourth of them a continuation, so it counts 4. Counting bytes instead would
// leave much shorter names to scripts that need two or three bytes a letter. A vowel sign or
// accent with a code point of its own counts as one.
int letters(const std::string& text)
{
    return static_cast<int>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string trimmed(const std::string& text)
{
    // "  Red cats " has its first letter at 2 and its last at 9, so 9 - 2 + 1 = 8 characters are
    // kept, the inner space among them. Once this search has found something, the one from the end
    // finds something too.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

/// Two names that differ only in capitals or spaces at the ends are one name.
std::string name_key(const std::string& name)
{
    // The key is for comparing and searching; the name as typed is stored beside it. The lambda
    // takes unsigned char because std::tolower is undefined for negative values, which is what the
    // bytes of letters outside ASCII are where char is signed.
    std::string key = trimmed(name);
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// Gives 0 for no tie, for the caller herself and for the id 0, 1 while a request is pending, and 2
// for friends. Friendship is asked first, so it outweighs a request still on file.
int friendship_with(Call& call, UserId other)
{
    if (other == call.user || other == 0) return 0;
    if (are_friends(call.db, call.user, other)) return 2;
    return has_pending_request(call.db, call.user, other) ? 1 : 0;
}

} // namespace

// Needs a whole row of alliance_members, as id, joined, rank and user_id are all read. Two levels
// go out: the outer one is the rank in the alliance, the one under "user" is the player's own. A
// null row gives an empty object, which alliance_of counts on when the creator has no membership
// row.
Json member_of(Call& call, const Json& row)
{
    if (row.is_null()) return Json::object();
    // A member without a row in players is still shown, with blank names, avatar 0 and level 1, so
    // one lost player does not spoil the list.
    const Json player =
        call.db.row("SELECT chat_name, user_name, avatar, level FROM players WHERE id = ?", {row["user_id"]});
    return {{"alliance_member_id", row["id"]},
            {"joining_timestamp", row["joined"]},
            {"level", row["rank"]},
            {"friendship_status", friendship_with(call, integer_in(row["user_id"]))},
            {"user",
             {{"User_ID", row["user_id"]},
              {"Chat_Name", player.is_null() ? Json("") : player["chat_name"]},
              {"User_Name", player.is_null() ? Json("") : player["user_name"]},
              {"Avatar_Index", player.is_null() ? Json(0) : player["avatar"]},
              {"Level", player.is_null() ? Json(1) : player["level"]}}}};
}

/// An alliance as the game reads it, with its creator.
Json alliance_of(Call& call, std::int64_t id)
{
    // An unknown id gives null, so a caller whose id comes from a request has to test for that
    // before reading a field.
    const Json row = call.db.row("SELECT * FROM alliances WHERE id = ?", {id});
    if (row.is_null()) return nullptr;
    // Counted afresh each time; there is no stored number to keep in step with joining and
    // leaving. An answer that should show a change therefore has to call this method after the
    // change.
    const Json members = call.db.value("SELECT COUNT(*) FROM alliance_members WHERE alliance_id = ?", {id}, 0);
    const Json creator =
        call.db.row("SELECT * FROM alliance_members WHERE alliance_id = ? AND user_id = ?", {id, row["creator_id"]});
    return {{"alliance_id", row["id"]},
            {"name", row["name"]},
            {"info", row["info"]},
            {"icon", row["icon"]},
            {"is_private", row["is_private"]},
            {"level", row["level"]},
            {"xp", row["xp"]},
            {"max_user", row["max_user"]},
            {"current_users", members},
            {"cash", row["cash"]},
            {"token", row["token"]},
            {"stars", row["stars"]},
            {"alliance_creator", member_of(call, creator)}};
}

// Stands outside the unnamed namespace because the treasury's handlers answer with it as well. The
// words are plain English, and the same sentences serve as keys in the wordings lists.
Json refusal(const std::string& words)
{
    return {{"bDone", false}, {"sMessage", words}};
}

namespace {

// Both lookups below turn their row into a Membership here, so a new column needs reading in one
// place. No row becomes an empty optional, to be tested before any -> on it.
std::optional<Membership> membership_in(const Json& row)
{
    if (row.is_null()) return std::nullopt;
    return Membership{.id = integer_in(row["id"]),
                      .alliance_id = integer_in(row["alliance_id"]),
                      .user = integer_in(row["user_id"]),
                      .rank = static_cast<int>(integer_in(row["rank"]))};
}

} // namespace

// One row at most can match, as user_id is UNIQUE. The result is a copy of the row, and
// leave_alliance goes on using it after the row itself is deleted.
std::optional<Membership> membership_of(Call& call, UserId user)
{
    return membership_in(call.db.row("SELECT * FROM alliance_members WHERE user_id = ?", {user}));
}

std::optional<Membership> membership_by_id(Call& call, std::int64_t id)
{
    return membership_in(call.db.row("SELECT * FROM alliance_members WHERE id = ?", {id}));
}

// Enters a learner as an ordinary member, or returns false with nothing changed when the alliance
// is gone or full or she is in one already. It makes these tests itself, so they hold for a caller
// that has not made them.
bool admit(Call& call, std::int64_t alliance_id, UserId user)
{
    const Json alliance = alliance_of(call, alliance_id);
    if (alliance.is_null() || membership_of(call, user)) return false;
    if (alliance["current_users"].get<int>() >= alliance["max_user"].get<int>()) return false;
    call.db.insert("INSERT INTO alliance_members (alliance_id, user_id, rank, joined) VALUES (?, ?, ?, ?)",
                   {alliance_id, user, rank_member, call.now});
    // She can be in one alliance only, so her requests lapse everywhere, not just at this
    // alliance.
    call.db.run("DELETE FROM alliance_join_requests WHERE user_id = ?", {user});
    // Invitations from other alliances that still wait become a no. One that waits from this same
    // alliance is not matched, and its status stays 0 here.
    call.db.run("UPDATE alliance_invitations SET status = 2 WHERE user_id = ? AND status = 0 AND alliance_id <> ?",
                {user, alliance_id});
    // The joining itself is kept as an invitation already accepted, with the learner as her own
    // sender.
    call.db.insert("INSERT INTO alliance_invitations (alliance_id, user_id, sender_id, status, sent) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {alliance_id, user, user, invitation_accepted, call.now});
    return true;
}

// No UNIQUE merges these rows, so a learner who has left the same alliance twice has two of them,
// each with its time.
void note_departure(Call& call, std::int64_t alliance_id, UserId user)
{
    call.db.insert("INSERT INTO alliance_departures (alliance_id, user_id, at) VALUES (?, ?, ?)",
                   {alliance_id, user, call.now});
}

void tell_member(Call& call, UserId user, const std::string& kind, std::int64_t id, std::int64_t alliance_id,
                 const std::string& action)
{
    // When user 7 leaves alliance 3, where her membership was row 12, the founder gets
    // "member-12-3-7-leave". The fourth part is the caller, who caused the news; the receiver is
    // named only by the user argument.
    post_inbox_message(call.db, user, alliance_news,
                       kind + "-" + std::to_string(id) + "-" + std::to_string(alliance_id) + "-" +
                           std::to_string(call.user) + "-" + action);
}

namespace {

/// The alliance of the learner who asks; "not found" when she is in none.
Json own_alliance(Call& call)
{
    const Json id = call.db.value("SELECT alliance_id FROM alliance_members WHERE user_id = ?", {call.user});
    if (id.is_null()) return {{"bFound", false}};
    const Json alliance = alliance_of(call, id.get<std::int64_t>());
    // A membership that points to an alliance no longer in the table counts as being in none.
    if (alliance.is_null()) return {{"bFound", false}};
    return {{"bFound", true}, {"alliance", alliance}};
}

// The icon may come as a number or as text: 4 and "4" both give 4. Text that does not begin with a
// number, a fraction such as 2.5 and a missing icon give 0. The result is then held to the range,
// so 9 becomes 5 and -1 becomes 0.
int badge_in(const Json& icon)
{
    int badge = 0;
    if (icon.is_number_integer()) badge = icon.get<int>();
    if (icon.is_string()) badge = std::atoi(icon.get<std::string>().c_str());
    return std::clamp(badge, 0, badge_count - 1);
}

/// Founds an alliance with the learner as its creator and first member. The game charges its price on the answer.
/// For a learner who has founded or joined alliances to her day's share.
constexpr const char* enough_today = "You have tried enough alliances today. Come back tomorrow!";

// All refusals come before the first insert, so none leaves a half-made alliance. The two inserts
// belong together: without the second, creator_id would name someone who has no membership row.
Json create_alliance(Call& call)
{
    const Json payload = call.payload();
    const std::string name = trimmed(text_in(payload, "name"));
    const std::string info = trimmed(text_in(payload, "info"));
    if (letters(name) < shortest_name || letters(name) > longest_name)
        return refusal("An alliance name needs 4 to 25 letters.");
    if (letters(info) < shortest_info || letters(info) > longest_info)
        return refusal("Please tell others about your alliance in 6 to 140 letters.");
    if (!call.db.value("SELECT alliance_id FROM alliance_members WHERE user_id = ?", {call.user}).is_null())
        return refusal("You are in an alliance already.");
    // Asked by key, so "Red Cats" is taken once "red cats" exists. The UNIQUE on name_key holds
    // the same rule in the table; asking first is what lets the learner hear the reason.
    if (!call.db.value("SELECT id FROM alliances WHERE name_key = ?", {name_key(name)}).is_null())
        return refusal("Another alliance has that name. Please choose a different one.");
    // Comes after the other tests, so a name that is too short or already taken does not reach the
    // day's count.
    if (!issue(call, alliances_founded_by_player, std::to_string(call.user))) return refusal(enough_today);

    const bool is_private = integer_in(payload.value("is_private", Json(0))) != 0;
    // atoi makes 0 of text that is not a number, and max raises that to 1, since the founder
    // herself needs a place.
    const int most_members = std::max(1, std::atoi(call.setting("alliance_member_limit", member_limit).c_str()));
    const std::int64_t id =
        call.db.insert("INSERT INTO alliances (name, name_key, info, icon, is_private, max_user, creator_id, created) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       {name, name_key(name), info, badge_in(payload.value("icon", Json(0))), is_private ? 1 : 0,
                        most_members, call.user, call.now});
    // Not done through admit, which would enter her as rank_member.
    call.db.insert("INSERT INTO alliance_members (alliance_id, user_id, rank, joined) VALUES (?, ?, ?, ?)",
                   {id, call.user, rank_creator, call.now});
    // The sentence is picked by language while the server runs, so fmt cannot check it at compile
    // time; fmt::runtime says so. A translation with a stray brace or a second {} would throw
    // here.
    return {{"bDone", true},
            {"sMessage",
             fmt::format(fmt::runtime(call.in_language("Your alliance {} is ready. Invite your friends!")), name)},
            {"alliance", alliance_of(call, id)}};
}

/// Alliances whose name holds the query, newest first; without a query, those with room. Each says whether the
/// learner has asked to join it.
Json search_alliances(Call& call)
{
    const Json payload = call.payload();
    const std::string query = trimmed(text_in(payload, "query"));
    // No name holds a query longer than the longest name, and a pattern far longer than that is one SQLite refuses.
    if (letters(query) > longest_name) return {{"bFound", true}, {"alliances", Json::array()}};
    // Both numbers are held in bounds before they are multiplied: the largest offset is 1,000,000
    // * 20 = 20,000,000, which an int holds. Pages count from 0, so page 2 with n = 5 skips ten
    // alliances.
    const auto n = static_cast<int>(std::clamp<std::int64_t>(integer_in(payload.value("n", Json(5))), 1, most_results));
    const auto page =
        static_cast<int>(std::clamp<std::int64_t>(integer_in(payload.value("page", Json(0))), 0, 1'000'000));
    std::string pattern = "%";
    // LIKE reads % and _ as wildcards, so they and the escape sign itself get a backslash and
    // stand for themselves: the query "50%_Up" becomes "%50\%\_up%". The query goes through
    // name_key because the column it is compared with did too.
    for (char c : name_key(query)) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    // The OR means that a full alliance can still be found by its name, but is not offered to a
    // learner who is just browsing. Ids grow with each founding, so ordering by them from the top
    // gives the newest first.
    const Json rows = call.db.rows("SELECT a.id FROM alliances a WHERE a.name_key LIKE ? ESCAPE '\\' AND (? <> '' OR "
                                   "(SELECT COUNT(*) FROM alliance_members m WHERE m.alliance_id = a.id) < a.max_user) "
                                   "ORDER BY a.id DESC LIMIT ? OFFSET ?",
                                   {pattern, query, n, page * n});
    Json found = Json::array();
    for (const Json& row : rows) {
        Json alliance = alliance_of(call, row["id"].get<std::int64_t>());
        alliance["on_join_request"] = call.db.value("SELECT COUNT(*) FROM alliance_join_requests WHERE "
                                                    "alliance_id = ? AND user_id = ?",
                                                    {row["id"], call.user}, 0)
                                                  .get<int>() > 0
                                          ? 1
                                          : 0;
        found.push_back(alliance);
    }
    return {{"bFound", true}, {"alliances", found}};
}

/// A public alliance with room takes the learner at once; a private one keeps her request for its creator.
Json join_alliance(Call& call)
{
    const std::int64_t id = call.payload_id();
    const Json alliance = alliance_of(call, id);
    if (alliance.is_null()) return refusal("That alliance is no longer there.");
    if (!call.db.value("SELECT alliance_id FROM alliance_members WHERE user_id = ?", {call.user}).is_null())
        return refusal("You are in an alliance already.");
    // Tested before privacy, so a private alliance that is full takes no requests either.
    if (alliance["current_users"].get<int>() >= alliance["max_user"].get<int>())
        return refusal("This alliance is full. Try another one!");
    // Counts an attempt at a private alliance as well, although that only leaves a request.
    if (!issue(call, alliances_joined_by_player, std::to_string(call.user))) return refusal(enough_today);
    const std::string name = alliance["name"].get<std::string>();
    if (integer_in(alliance["is_private"]) != 0) {
        // The message is optional: one that is missing or not text is stored as blank instead of
        // stopping the request.
        const Json message = call.payload().value("message", Json(""));
        // No box of the game takes it; the alliance's own words are the measure.
        if (message.is_string() && !fits_box(message.get<std::string>(), longest_info))
            return refusal("This message cannot be sent.");
        // With the UNIQUE pair in the table, OR IGNORE keeps the first request. Asking again gets
        // the same answer, but the message and time stay those of the first.
        call.db.run("INSERT OR IGNORE INTO alliance_join_requests (alliance_id, user_id, message, asked) "
                    "VALUES (?, ?, ?, ?)",
                    {id, call.user, message.is_string() ? message : Json(""), call.now});
        return {{"bDone", true},
                {"sMessage", fmt::format(fmt::runtime(call.in_language("You asked to join {}.")), name)},
                {"alliance_request", {{"alliance", alliance}}}};
    }
    // admit looks at the room again and has the last word; its false is answered as a full
    // alliance, since the other causes were ruled out above.
    if (!admit(call, id, call.user)) return refusal("This alliance is full. Try another one!");
    // Read back because admit tells only whether it worked, while member_of needs the new row with
    // its id.
    const Json member = call.db.row("SELECT * FROM alliance_members WHERE user_id = ?", {call.user});
    Json joined = member_of(call, member);
    // Fetched anew, as the copy from before admit counts one member fewer.
    joined["alliance"] = alliance_of(call, id);
    return {{"bDone", true},
            {"sMessage", fmt::format(fmt::runtime(call.in_language("Welcome to {}!")), name)},
            {"alliance_member", joined}};
}

/// A membership of the learner's own alliance; those of other alliances are not hers to read.
Json one_member(Call& call)
{
    // m is the membership asked about and me the caller's own; the join holds only where both name
    // the same alliance. An id from elsewhere and one that does not exist therefore get the same
    // answer.
    const Json row = call.db.row("SELECT m.* FROM alliance_members m JOIN alliance_members me ON "
                                 "me.alliance_id = m.alliance_id WHERE m.id = ? AND me.user_id = ?",
                                 {call.payload_id(), call.user});
    if (row.is_null()) return {{"bFound", false}};
    return {{"bFound", true}, {"member", member_of(call, row)}};
}

/// The members of the learner's own alliance, its creator first and then by the day they joined. Those of other
/// alliances are not hers to read.
Json alliance_members(Call& call)
{
    const Json mine = call.db.value("SELECT alliance_id FROM alliance_members WHERE user_id = ?", {call.user});
    if (mine.is_null() || mine.get<std::int64_t>() != call.payload_id()) return {{"bFound", false}};
    Json members = Json::array();
    // The id settles equal times of joining, so the order is steady. hand_on sorts the same way,
    // so whoever stands right below the founder here is the one who would follow her.
    for (const Json& row : call.db.rows("SELECT * FROM alliance_members WHERE alliance_id = ? "
                                        "ORDER BY rank DESC, joined, id",
                                        {mine}))
        members.push_back(member_of(call, row));
    return {{"bFound", true}, {"members", members}};
}

/// Any alliance, as the invitations show it; the member list stays for its members.
Json get_alliance(Call& call)
{
    // When the alliance is gone, bFound is still true and the words come in place of "alliance",
    // so the presence of that key tells the two answers apart.
    const Json alliance = alliance_of(call, call.payload_id());
    if (alliance.is_null()) return {{"bFound", true}, {"sMessage", "That alliance is no longer there."}};
    return {{"bFound", true}, {"alliance", alliance}};
}

/// Only the creator changes her alliance's badge, name, words and privacy.
Json update_alliance(Call& call)
{
    const auto me = membership_of(call, call.user);
    // Goes by the rank in the membership row and not by creator_id, which is why hand_on has to
    // raise the heir's rank. The id in the request must also be that of her own alliance.
    if (!me || me->alliance_id != call.payload_id() || me->rank != rank_creator)
        return refusal("Only the one who founded the alliance can change it.");
    const Json payload = call.payload();
    const std::string name = trimmed(text_in(payload, "name"));
    const std::string info = trimmed(text_in(payload, "info"));
    if (letters(name) < shortest_name || letters(name) > longest_name)
        return refusal("An alliance name needs 4 to 25 letters.");
    if (letters(info) < shortest_info || letters(info) > longest_info)
        return refusal("Please tell others about your alliance in 6 to 140 letters.");
    // Her own alliance is left out of the search; otherwise saving a new badge under an unchanged
    // name would be refused.
    if (!call.db.value("SELECT id FROM alliances WHERE name_key = ? AND id <> ?", {name_key(name), me->alliance_id})
             .is_null())
        return refusal("Another alliance has that name. Please choose a different one.");
    // name_key is written with name, or searches and the test for doubles would go on using the
    // old one. The request has to carry every detail, not just what changed: without an icon the
    // badge becomes 0, and without is_private the alliance becomes public.
    call.db.run("UPDATE alliances SET name = ?, name_key = ?, info = ?, icon = ?, is_private = ? WHERE id = ?",
                {name, name_key(name), info, badge_in(payload.value("icon", Json(0))),
                 integer_in(payload.value("is_private", Json(0))) != 0 ? 1 : 0, me->alliance_id});
    return {{"bDone", true},
            {"sMessage", "Your alliance is up to date."},
            {"alliance", alliance_of(call, me->alliance_id)}};
}

/// The founder who leaves hands the alliance on to the longest-standing admin, else to the longest-standing member,
/// who hears that she leads it now; the last one out closes it.
void hand_on(Call& call, std::int64_t alliance_id)
{
    // The leaver's row must be gone before this runs, or her own rank would put her at the head of
    // the list and make her the heir.
    const Json heir = call.db.row("SELECT id, user_id FROM alliance_members WHERE alliance_id = ? "
                                  "ORDER BY rank DESC, joined, id LIMIT 1",
                                  {alliance_id});
    if (heir.is_null()) {
        // Requests and invitations go with the alliance, as nobody is left to answer them. Its
        // rows in alliance_departures stay.
        call.db.run("DELETE FROM alliances WHERE id = ?", {alliance_id});
        call.db.run("DELETE FROM alliance_join_requests WHERE alliance_id = ?", {alliance_id});
        call.db.run("DELETE FROM alliance_invitations WHERE alliance_id = ?", {alliance_id});
        return;
    }
    // This update and the next are a pair: changes to the alliance are allowed by rank, while
    // alliance_of and the message in leave_alliance find the founder by creator_id.
    call.db.run("UPDATE alliance_members SET rank = ? WHERE id = ?", {rank_creator, heir["id"]});
    call.db.run("UPDATE alliances SET creator_id = ? WHERE id = ?", {heir["user_id"], alliance_id});
    tell_member(call, integer_in(heir["user_id"]), "member", integer_in(heir["id"]), alliance_id, "upgraded");
}

Json leave_alliance(Call& call)
{
    const auto me = membership_of(call, call.user);
    if (!me || me->alliance_id != call.payload_id()) return refusal("You are not in this alliance any more.");
    call.db.run("DELETE FROM alliance_members WHERE id = ?", {me->id});
    note_departure(call, me->alliance_id, call.user);
    // Has to follow the delete, so that hand_on sees only those who stay. The rank is the one me
    // copied before her row went.
    if (me->rank == rank_creator) hand_on(call, me->alliance_id);
    // Its founder hears of it, so that her list of members follows.
    const Json founder = call.db.value("SELECT creator_id FROM alliances WHERE id = ?", {me->alliance_id});
    // If the founder herself left, creator_id already names the heir, who gets this message after
    // the one that says she was upgraded. If the last member left, the alliance is deleted, the
    // lookup gives null and nobody is told.
    if (!founder.is_null()) tell_member(call, founder.get<UserId>(), "member", me->id, me->alliance_id, "leave");
    return {{"bDone", true}, {"sMessage", "You left the alliance. You can join another one any time."}};
}

/// What its replies say, in the languages the game asks in.
const std::vector<Wording> wordings = {
    {enough_today,
     {{"es", "Ya has probado bastantes alianzas hoy. ¡Vuelve mañana!"},
      {"te", "ఈ రోజు నువ్వు చాలా కూటములు ప్రయత్నించావు. రేపు మళ్ళీ రా!"},
      {"my", "ဒီနေ့ အဖွဲ့တွေ အများကြီး စမ်းပြီးပြီ။ မနက်ဖြန် ပြန်လာခဲ့!"},
      {"bn", "আজ তুমি অনেক জোট চেষ্টা করেছ। কাল আবার এসো!"},
      {"ne", "आज तिमीले धेरै टोली प्रयास गरिसक्यौ। भोलि फेरि आऊ!"},
      {"pt", "Você já experimentou muitas alianças hoje. Volte amanhã!"},
      {"id", "Kamu sudah mencoba banyak aliansi hari ini. Kembali lagi besok!"},
      {"vi", "Hôm nay bạn đã thử nhiều liên minh rồi. Ngày mai quay lại nhé!"},
      {"hi", "आज तुमने बहुत सी टोलियाँ आज़मा लीं। कल फिर आना!"}}},
    {"That alliance is no longer there.",
     {{"es", "Esa alianza ya no está."},
      {"te", "ఆ కూటమి ఇక లేదు."},
      {"my", "အဲဒီအဖွဲ့ မရှိတော့ဘူး။"},
      {"bn", "ওই জোট আর নেই।"},
      {"ne", "त्यो टोली अब छैन।"},
      {"pt", "Essa aliança não existe mais."},
      {"id", "Aliansi itu sudah tidak ada."},
      {"vi", "Liên minh đó không còn nữa."},
      {"hi", "वह टोली अब नहीं है।"}}},
    {"You left the alliance. You can join another one any time.",
     {{"es", "Has dejado la alianza. Puedes unirte a otra cuando quieras."},
      {"te", "నువ్వు కూటమి నుండి వెళ్ళిపోయావు. ఎప్పుడైనా వేరేదానిలో చేరవచ్చు."},
      {"my", "အဖွဲ့ကနေ ထွက်ခဲ့ပြီ။ ဘယ်အချိန်မဆို တခြားအဖွဲ့ ဝင်နိုင်တယ်။"},
      {"bn", "তুমি জোট ছেড়ে দিয়েছ। যখন খুশি অন্য জোটে যোগ দিতে পারো।"},
      {"ne", "तिमीले टोली छोड्यौ। जुनसुकै बेला अर्कोमा सामेल हुन सक्छौ।"},
      {"pt", "Você saiu da aliança. Pode entrar em outra quando quiser."},
      {"id", "Kamu sudah keluar dari aliansi. Kamu bisa bergabung dengan yang lain kapan saja."},
      {"vi", "Bạn đã rời liên minh. Bạn có thể vào liên minh khác bất cứ lúc nào."},
      {"hi", "तुमने टोली छोड़ दी। तुम कभी भी दूसरी टोली में जुड़ सकते हो।"}}},
    {"Your alliance is up to date.",
     {{"es", "Tu alianza está al día."},
      {"te", "నీ కూటమి తాజాగా ఉంది."},
      {"my", "အဖွဲ့ကို အပ်ဒိတ်လုပ်ပြီးပြီ။"},
      {"bn", "তোমার জোট হালনাগাদ করা হয়েছে।"},
      {"ne", "तिम्रो टोली अद्यावधिक भयो।"},
      {"pt", "Sua aliança está em dia."},
      {"id", "Aliansimu sudah diperbarui."},
      {"vi", "Liên minh của bạn đã được cập nhật."},
      {"hi", "तुम्हारी टोली अपडेट हो गई है।"}}},
    {"An alliance name needs 4 to 25 letters.",
     {{"es", "El nombre de una alianza necesita de 4 a 25 letras."},
      {"te", "కూటమి పేరులో 4 నుండి 25 అక్షరాలు ఉండాలి."},
      {"my", "အဖွဲ့အမည်မှာ စာလုံး 4 မှ 25 လုံး လိုတယ်။"},
      {"bn", "জোটের নামে 4 থেকে 25টি অক্ষর লাগবে।"},
      {"ne", "टोलीको नाममा 4 देखि 25 अक्षर चाहिन्छ।"},
      {"pt", "O nome de uma aliança precisa de 4 a 25 letras."},
      {"id", "Nama aliansi perlu 4 sampai 25 huruf."},
      {"vi", "Tên liên minh cần từ 4 đến 25 chữ cái."},
      {"hi", "टोली के नाम में 4 से 25 अक्षर होने चाहिए।"}}},
    {"Another alliance has that name. Please choose a different one.",
     {{"es", "Otra alianza ya tiene ese nombre. Elige otro, por favor."},
      {"te", "వేరే కూటమికి ఆ పేరు ఉంది. వేరే పేరు ఎంచుకో."},
      {"my", "တခြားအဖွဲ့မှာ အဲဒီနာမည် ရှိပြီးသား။ တခြားနာမည် ရွေးပါ။"},
      {"bn", "অন্য একটা জোটের এই নাম আছে। অন্য নাম বেছে নাও।"},
      {"ne", "अर्को टोलीको यही नाम छ। अर्को नाम छान।"},
      {"pt", "Outra aliança já tem esse nome. Escolha outro, por favor."},
      {"id", "Aliansi lain sudah memakai nama itu. Pilih nama lain, ya."},
      {"vi", "Liên minh khác đã có tên đó. Hãy chọn tên khác nhé."},
      {"hi", "यह नाम किसी और टोली का है। कोई दूसरा नाम चुनो।"}}},
    {"Only the one who founded the alliance can change it.",
     {{"es", "Solo quien fundó la alianza puede cambiarla."},
      {"te", "కూటమిని స్థాపించినవారు మాత్రమే దాన్ని మార్చగలరు."},
      {"my", "အဖွဲ့ကို တည်ထောင်သူသာ ပြောင်းနိုင်တယ်။"},
      {"bn", "শুধু জোটের প্রতিষ্ঠাতা এটা বদলাতে পারে।"},
      {"ne", "टोलीको संस्थापकले मात्र यो बदल्न सक्छन्।"},
      {"pt", "Só quem fundou a aliança pode mudá-la."},
      {"id", "Hanya pendiri aliansi yang bisa mengubahnya."},
      {"vi", "Chỉ người lập liên minh mới thay đổi được."},
      {"hi", "सिर्फ़ टोली बनाने वाला ही इसे बदल सकता है।"}}},
    {"Please tell others about your alliance in 6 to 140 letters.",
     {{"es", "Cuenta a los demás cómo es tu alianza con 6 a 140 letras."},
      {"te", "6 నుండి 140 అక్షరాల్లో నీ కూటమి గురించి ఇతరులకు చెప్పు."},
      {"my", "စာလုံး 6 မှ 140 အတွင်း အဖွဲ့အကြောင်း ပြောပြပါ။"},
      {"bn", "6 থেকে 140টি অক্ষরে অন্যদের তোমার জোটের কথা বলো।"},
      {"ne", "6 देखि 140 अक्षरमा अरूलाई आफ्नो टोलीबारे भन।"},
      {"pt", "Conte aos outros sobre sua aliança com 6 a 140 letras."},
      {"id", "Ceritakan aliansimu kepada yang lain dengan 6 sampai 140 huruf."},
      {"vi", "Hãy giới thiệu liên minh của bạn bằng 6 đến 140 chữ cái."},
      {"hi", "दूसरों को अपनी टोली के बारे में 6 से 140 अक्षरों में बताओ।"}}},
    {"This alliance is full. Try another one!",
     {{"es", "Esta alianza está llena. ¡Prueba con otra!"},
      {"te", "ఈ కూటమి నిండిపోయింది. వేరేది ప్రయత్నించు!"},
      {"my", "ဒီအဖွဲ့ ပြည့်နေပြီ။ တခြားတစ်ခု စမ်းပါ!"},
      {"bn", "এই জোট ভরে গেছে। অন্য একটা চেষ্টা করো!"},
      {"ne", "यो टोली भरियो। अर्को प्रयास गर!"},
      {"pt", "Esta aliança está cheia. Tente outra!"},
      {"id", "Aliansi ini sudah penuh. Coba yang lain!"},
      {"vi", "Liên minh này đã đầy. Thử liên minh khác nhé!"},
      {"hi", "यह टोली भर गई है। कोई दूसरी आज़माओ!"}}},
    {"You are in an alliance already.",
     {{"es", "Ya estás en una alianza."},
      {"te", "నువ్వు ఇప్పటికే ఒక కూటమిలో ఉన్నావు."},
      {"my", "အဖွဲ့ထဲ ရှိပြီးသား။"},
      {"bn", "তুমি আগে থেকেই একটা জোটে আছ।"},
      {"ne", "तिमी पहिल्यै एउटा टोलीमा छौ।"},
      {"pt", "Você já está numa aliança."},
      {"id", "Kamu sudah punya aliansi."},
      {"vi", "Bạn đã ở trong một liên minh."},
      {"hi", "तुम पहले से एक टोली में हो।"}}},
    {"You are not in this alliance any more.",
     {{"es", "Ya no estás en esta alianza."},
      {"te", "నువ్వు ఇక ఈ కూటమిలో లేవు."},
      {"my", "ဒီအဖွဲ့ထဲ မရှိတော့ဘူး။"},
      {"bn", "তুমি আর এই জোটে নেই।"},
      {"ne", "तिमी अब यो टोलीमा छैनौ।"},
      {"pt", "Você não está mais nesta aliança."},
      {"id", "Kamu sudah tidak ada di aliansi ini."},
      {"vi", "Bạn không còn trong liên minh này."},
      {"hi", "तुम अब इस टोली में नहीं हो।"}}},
    {"Your alliance {} is ready. Invite your friends!",
     {{"es", "Tu alianza {} está lista. ¡Invita a tus amigos!"},
      {"te", "నీ కూటమి {} సిద్ధంగా ఉంది. నీ స్నేహితులను ఆహ్వానించు!"},
      {"my", "မင်းအဖွဲ့ {} အဆင်သင့်ဖြစ်ပြီ။ သူငယ်ချင်းတွေကို ဖိတ်ပါ!"},
      {"bn", "তোমার জোট {} তৈরি। বন্ধুদের আমন্ত্রণ জানাও!"},
      {"ne", "तिम्रो टोली {} तयार छ। साथीहरूलाई निम्तो देऊ!"},
      {"pt", "Sua aliança {} está pronta. Convide seus amigos!"},
      {"id", "Aliansimu {} sudah siap. Undang teman-temanmu!"},
      {"vi", "Liên minh {} của bạn đã sẵn sàng. Mời bạn bè nhé!"},
      {"hi", "तुम्हारी टोली {} तैयार है। अपने दोस्तों को बुलाओ!"}}},
    {"You asked to join {}.",
     {{"es", "Has pedido unirte a {}."},
      {"te", "నువ్వు {} లో చేరడానికి అడిగావు."},
      {"my", "{} ကို ဝင်ခွင့်တောင်းထားတယ်။"},
      {"bn", "তুমি {}-এ যোগ দিতে চেয়েছ।"},
      {"ne", "तिमीले {} मा सामेल हुन माग्यौ।"},
      {"pt", "Você pediu para entrar na {}."},
      {"id", "Kamu minta bergabung dengan {}."},
      {"vi", "Bạn đã xin vào {}."},
      {"hi", "तुमने {} में जुड़ने को कहा है।"}}},
    {"Welcome to {}!",
     {{"es", "¡Bienvenido a {}!"},
      {"te", "{} కి స్వాగతం!"},
      {"my", "{} ကို ကြိုဆိုပါတယ်!"},
      {"bn", "{}-এ স্বাগতম!"},
      {"ne", "{} मा स्वागत छ!"},
      {"pt", "Bem-vindo à {}!"},
      {"id", "Selamat datang di {}!"},
      {"vi", "Chào mừng đến {}!"},
      {"hi", "{} में स्वागत है!"}}},
};

// The ids in these requests are of two kinds: join, members, get, update and leave under
// "alliance" take the alliance's id, while get under "alliance_member" takes the id of a
// membership row, not of a user. mine, create and search need no id, as they work from the caller
// or from the payload's other fields.
const Feature alliances({
    .schema = schema,
    .game_data = {{"alliance", "mine", 56, own_alliance},
                  {"alliance", "create", 159, create_alliance},
                  {"alliance", "search", 56, search_alliances},
                  {"alliance", "join", 159, join_alliance},
                  {"alliance", "members", 56, alliance_members},
                  {"alliance_member", "get", 56, one_member},
                  {"alliance", "get", 56, get_alliance},
                  {"alliance", "update", 159, update_alliance},
                  {"alliance", "leave", 159, leave_alliance}},
    .wordings = wordings,
});

} // namespace
} // namespace wb::local
