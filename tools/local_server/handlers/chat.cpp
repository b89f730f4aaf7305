#include "local_server/handlers/chat.hpp"

#include "local_server/guess_limit.hpp"
#include "local_server/text_limits.hpp"

#include "screens/social/chat/chat_rules.hpp"

#include "runtime/values.hpp"

// The chat that every player shares, each alliance's own, and reports of unkind players. Reports from enough
// players bar the reported one from chat for a day; the town's poll tells her so.
namespace wb::local {
namespace {

constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS chat (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER, text TEXT, at INTEGER,
        is_admin INTEGER DEFAULT 0);
    CREATE TABLE IF NOT EXISTS alliance_chat (id INTEGER PRIMARY KEY AUTOINCREMENT, alliance_id INTEGER,
        user_id INTEGER, text TEXT, at INTEGER);
    CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY AUTOINCREMENT, reporter INTEGER, reported INTEGER,
        reason TEXT, at INTEGER);
    CREATE TABLE IF NOT EXISTS chat_bans (user_id INTEGER PRIMARY KEY, until INTEGER, reason TEXT);
)";

constexpr int chat_reply = 29;
constexpr int post_reply = 122;
constexpr int report_reply = 170;
constexpr std::int64_t latest_rows = 50;
constexpr std::int64_t alliance_rows = 20;
constexpr std::int64_t ban_length = 24 * 3600;
/// Different registered players, unless a test sets "reports_for_chat_ban": no child alone bars another from the chat
/// with a report, nor with the guests she can make in a second each, nor with new accounts: an account's reports count
/// once it is a day old, unless a test sets "report_counts_after" (seconds).
constexpr const char* reports_for_a_ban = "3";
constexpr const char* established_after = "86400";

bool may_post(Call& call, const std::string& text)
{
    if (is_chat_banned(call.db, call.user, call.now)) return false;
    if (call.db.value("SELECT is_guest FROM players WHERE id = ?", {call.user}, 1) != 0) return false;
    // The game breaks a long line once with "#"; the filter reads the message as it was typed.
    if (chat_refusal(replace_all(text, "#", " ")) != ChatRefusal::none) return false;
    const std::string sender = std::to_string(call.user);
    if (!may_issue(call, chat_messages_by_sender, sender)) return false;
    count_issued(call, chat_messages_by_sender, sender);
    return true;
}

/// The newest first, as rows of chat id, sender, text, time and whether the sender is an administrator.
Json get_chat(Call& call)
{
    const Json rows = call.db.rows("SELECT id, user_id, text, at, is_admin FROM chat WHERE at >= ? ORDER BY id DESC "
                                   "LIMIT ?",
                                   {call.integer("timestamp"), latest_rows});
    Json chat = Json::array();
    for (const Json& row : rows)
        chat.push_back(Json::array({row["id"], row["user_id"], row["text"], row["at"], row["is_admin"]}));
    return {{"rtype", chat_reply}, {"count", chat.size()}, {"chat", chat.dump()}};
}

Json post_chat(Call& call)
{
    const std::string text = call.text("text");
    if (!may_post(call, text)) return {{"rtype", post_reply}, {"done", 0}};
    call.db.insert("INSERT INTO chat (user_id, text, at) VALUES (?, ?, ?)", {call.user, text, call.now});
    return {{"rtype", post_reply}, {"done", 1}};
}

std::int64_t own_alliance(Call& call)
{
    return integer_in(call.db.value("SELECT alliance_id FROM alliance_members WHERE user_id = ?", {call.user}, 0));
}

/// The last messages of the learner's own alliance, the newest first; another alliance's chat is not hers to read.
Json alliance_chat_list(Call& call)
{
    const std::int64_t alliance = own_alliance(call);
    const Json rows =
        call.db.rows("SELECT c.user_id, c.text, c.at, p.avatar, p.level, p.chat_name, p.user_name FROM alliance_chat c "
                     "LEFT JOIN players p ON p.id = c.user_id WHERE c.alliance_id = ? ORDER BY c.id DESC LIMIT ?",
                     {alliance, alliance_rows});
    Json chats = Json::array();
    for (const Json& row : rows)
        chats.push_back({{"sender_id", row["user_id"]},
                         {"message", row["text"]},
                         {"timestamp", row["at"]},
                         {"sender",
                          {{"Avatar_Index", row["avatar"]},
                           {"Level", row["level"]},
                           {"Chat_Name", row["chat_name"]},
                           {"User_Name", row["user_name"]},
                           {"User_ID", row["user_id"]}}}});
    return {{"bFound", alliance != 0}, {"alliance_chats", chats}};
}

Json alliance_chat_create(Call& call)
{
    const std::int64_t alliance = own_alliance(call);
    const std::string text = text_in(call.payload(), "message");
    if (alliance == 0 || alliance != integer_in(call.payload().value("alliance_id", Json(0))))
        return {{"bDone", 0}, {"sMessage", "You are not a member of this alliance."}};
    if (!may_post(call, text)) return {{"bDone", 0}, {"sMessage", "This message cannot be sent."}};
    call.db.insert("INSERT INTO alliance_chat (alliance_id, user_id, text, at) VALUES (?, ?, ?, ?)",
                   {alliance, call.user, text, call.now});
    return {{"bDone", 1}, {"sMessage", ""}};
}

/// A player reports another once; the ban follows when enough different registered players have.
Json report_player(Call& call)
{
    const UserId reported = call.integer("oid");
    if (reported == call.user || call.db.row("SELECT 1 FROM players WHERE id = ?", {reported}).is_null() ||
        !fits_box(call.text("reason"), longest_report_reason))
        return acknowledgement(report_reply, false);
    const std::string reporter = std::to_string(call.user);
    if (!may_issue(call, reports_by_reporter, reporter)) return acknowledgement(report_reply, false);
    count_issued(call, reports_by_reporter, reporter);
    call.db.insert("INSERT INTO reports (reporter, reported, reason, at) VALUES (?, ?, ?, ?)",
                   {call.user, reported, call.text("reason"), call.now});
    const Json reporters =
        call.db.value("SELECT count(DISTINCT reporter) FROM reports JOIN players ON players.id = reporter LEFT JOIN "
                      "account_births ON account_births.user_id = reporter WHERE reported = ? AND is_guest = 0 AND "
                      "(account_births.at IS NULL OR account_births.at <= ?)",
                      {reported, call.now - std::stoll(call.setting("report_counts_after", established_after))});
    if (integer_in(reporters) >= std::stoll(call.setting("reports_for_chat_ban", reports_for_a_ban)))
        ban_from_chat(call.db, reported, call.now + ban_length, call.text("reason"));
    return acknowledgement(report_reply);
}

/// What its replies say, in the languages the game asks in.
const std::vector<Wording> wordings = {
    {"This message cannot be sent.",
     {{"es", "Este mensaje no se puede enviar."},
      {"te", "ఈ సందేశం పంపలేం."},
      {"my", "ဒီစာ မပို့နိုင်ဘူး။"},
      {"bn", "এই বার্তা পাঠানো যাবে না।"},
      {"ne", "यो सन्देश पठाउन सकिँदैन।"},
      {"pt", "Esta mensagem não pode ser enviada."},
      {"id", "Pesan ini tidak bisa dikirim."},
      {"vi", "Tin nhắn này không gửi được."},
      {"hi", "यह संदेश नहीं भेजा जा सकता।"}}},
    {"You are not a member of this alliance.",
     {{"es", "No eres miembro de esta alianza."},
      {"te", "నువ్వు ఈ కూటమిలో సభ్యుడివి కావు."},
      {"my", "ဒီအဖွဲ့ရဲ့ အဖွဲ့ဝင် မဟုတ်ဘူး။"},
      {"bn", "তুমি এই জোটের সদস্য নও।"},
      {"ne", "तिमी यो टोलीको सदस्य होइनौ।"},
      {"pt", "Você não é membro desta aliança."},
      {"id", "Kamu bukan anggota aliansi ini."},
      {"vi", "Bạn không phải thành viên của liên minh này."},
      {"hi", "तुम इस टोली के सदस्य नहीं हो।"}}},
};

const Feature chat({
    .schema = schema,
    .endpoints = {{"chat/get_chat_new.php", get_chat, Access::signed_in},
                  {"chat/post_chat.php", post_chat},
                  {"reportPlayer.php", report_player}},
    .game_data = {{"alliance_chat", "list", 56, alliance_chat_list},
                  {"alliance_chat", "create", 159, alliance_chat_create}},
    .wordings = wordings,
});

} // namespace

bool is_chat_banned(Database& db, UserId user, std::int64_t now)
{
    return db.value("SELECT until > ? FROM chat_bans WHERE user_id = ?", {now, user}, 0) == 1;
}

std::int64_t chat_ban_end(Database& db, UserId user)
{
    return integer_in(db.value("SELECT until FROM chat_bans WHERE user_id = ?", {user}, 0));
}

void ban_from_chat(Database& db, UserId user, std::int64_t until, const std::string& reason)
{
    db.run("INSERT OR REPLACE INTO chat_bans VALUES (?, ?, ?)", {user, until, reason});
}

} // namespace wb::local
