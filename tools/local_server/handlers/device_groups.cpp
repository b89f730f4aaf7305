#include "local_server/handlers/device_groups.hpp"

#include "local_server/guess_limit.hpp"

#include <fmt/core.h>

#include <random>
#include <stdexcept>

// Device groups: the accounts of one class, kept under a code so that each of its tablets can hold them all. The code
// is the group's credential, and it is written on a board. A member's data is handed only to whoever names her group,
// and never with her password's digest, her phone number or her phone's key: a device that brings her in gets a sign-in
// key of its own. Her latest download holds the only key that works; it dies when she leaves the group or her teacher
// withdraws it.
namespace wb::local {
namespace {

constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS device_groups (code TEXT PRIMARY KEY);
    CREATE TABLE IF NOT EXISTS device_group_members (code TEXT, user_id INTEGER, PRIMARY KEY (code, user_id));
    CREATE TABLE IF NOT EXISTS device_keys (user_id INTEGER, key TEXT PRIMARY KEY);
    CREATE TABLE IF NOT EXISTS device_key_sessions (token TEXT PRIMARY KEY);
)";

constexpr int members_reply = 68;
constexpr int download_reply = 69;
constexpr int added_reply = 167;

// Letters and digits that nobody reads for one another.
constexpr std::string_view code_symbols = "ACDEFGHJKLMNPQRTUVWXY34679";
constexpr int code_length = 8;

std::string random_text(std::string_view symbols, int length)
{
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, symbols.size() - 1);
    std::string text;
    for (int i = 0; i < length; ++i) text += symbols[pick(random)];
    return text;
}

/// Whether the code names a group. Inside the wait after wrong ones, none does, and the try is not weighed.
bool group_exists(Call& call, const std::string& code)
{
    if (!may_guess(call, class_codes, "")) return false;
    if (!code.empty() && !call.db.row("SELECT 1 FROM device_groups WHERE code = ?", {code}).is_null()) return true;
    count_wrong_guess(call, class_codes, "");
    return false;
}

bool is_member(Call& call, const std::string& code, UserId user)
{
    return !call.db.row("SELECT 1 FROM device_group_members WHERE code = ? AND user_id = ?", {code, user}).is_null();
}

Json group_members(Call& call)
{
    const std::string code = call.text("device_group_code");
    if (!group_exists(call, code)) return acknowledgement(members_reply, false);
    Json members = Json::array();
    for (const Json& row :
         call.db.rows("SELECT user_id FROM device_group_members WHERE code = ? ORDER BY rowid", {code}))
        members.push_back({{"User_ID", row["user_id"]}});
    Json reply = acknowledgement(members_reply);
    reply["data"] = members;
    return reply;
}

/// Whether the caller holds what signs the account in: the digest of its password, its phone's key, or a device key.
bool proves_account(Call& call, const Json& player, const std::string& secret)
{
    if (secret.empty()) return false;
    return player["password"] == secret || player["phone_key"] == secret ||
           is_device_key_of(call.db, integer_in(player["id"]), secret);
}

Json add_member(Call& call)
{
    const std::string code = call.text("device_group_code");
    const Json player = call.db.row("SELECT * FROM players WHERE id = ?", {call.integer("user_id")});
    if (!group_exists(call, code) || player.is_null() || !proves_account(call, player, call.text("pass")))
        return acknowledgement(added_reply, false);
    add_to_device_group(call.db, code, integer_in(player["id"]));
    return acknowledgement(added_reply);
}

std::string text_of(const Json& value)
{
    if (value.is_string()) return value.get<std::string>();
    return value.is_null() ? "" : value.dump();
}

Json achievements_of(Call& call, UserId user)
{
    Json triples = Json::array();
    for (const Json& row : call.db.rows(
             "SELECT number, progress, reached_at FROM achievements WHERE user_id = ? ORDER BY number", {user}))
        triples.push_back({row["number"], row["progress"], row["reached_at"]});
    return triples;
}

Json game_data(Call& call, const Json& player, const std::string& key)
{
    return {{"User_Name", player["user_name"]},
            {"User_Password", key},
            {"User_Email", player["email"]},
            {"User_Service_ID", text_of(player["facebook_id"]).empty() ? Json() : player["facebook_id"]},
            {"User_Google_ID", text_of(player["google_id"]).empty() ? Json() : player["google_id"]},
            {"Phone_Number", Json()},
            {"Phone_Key", Json()},
            {"Chat_Name", player["chat_name"]},
            {"Local_Icon_Index", text_of(player["avatar"])},
            {"Player_Level", text_of(player["level"])},
            {"Player_Cash", text_of(player["cash"])},
            {"Player_Special", text_of(player["stars"])},
            {"Player_Special_2", text_of(player["boosts"])},
            {"Player_Town", player["town"]},
            {"Player_Town_Colors", player["colors"]},
            {"Player_Town_Plots", player["plots"]},
            {"Ach_Data", json_text(achievements_of(call, integer_in(player["id"])))}};
}

/// What the bulk upload brought of the account's minigames; the server keeps no table of its own for them.
Json minigame_data(Call& call, UserId user)
{
    const Json upload = call.db.row("SELECT data FROM bulk_uploads WHERE user_id = ?", {user});
    if (upload.is_null()) return Json::array();
    const Json blob = decode_json(text_of(upload["data"]));
    return blob.is_object() && blob["Minigame_Data"].is_array() ? blob["Minigame_Data"] : Json::array();
}

Json recycler_data(Call& call, UserId user)
{
    Json entries = Json::array();
    for (const Json& row : call.db.rows(
             "SELECT g.module, g.minigame, g.difficulty, g.current, g.learned, s.words, s.learned AS shared_learned"
             " FROM recycler_games g LEFT JOIN recycler_shared s ON s.user_id = g.user_id AND s.module = g.module"
             " WHERE g.user_id = ? ORDER BY g.module, g.minigame",
             {user}))
        entries.push_back({{"module_id", text_of(row["module"])},
                           {"minigame_id", text_of(row["minigame"])},
                           {"difficulty_level", row["difficulty"]},
                           {"qr_current_categories", row["current"]},
                           {"qr_learned_categories", row["learned"]},
                           {"shared_words_data", row["words"]},
                           {"qr_learned_shared_category", row["shared_learned"]}});
    return entries;
}

Json download_member(Call& call)
{
    const UserId user = call.integer("user_id");
    const std::string code = call.text("device_group_code");
    const Json player = call.db.row("SELECT * FROM players WHERE id = ?", {user});
    if (!group_exists(call, code) || !is_member(call, code, user) || player.is_null())
        return {{"rtype", download_reply}, {"bFound", false}};

    const std::string key = "device-" + random_text("0123456789abcdef", 32);
    withdraw_device_keys(call.db, user);
    call.db.run("INSERT INTO device_keys VALUES (?, ?)", {user, key});
    return {{"rtype", download_reply},
            {"bFound", true},
            {"Game_Data", game_data(call, player, key)},
            {"Minigame_Data", minigame_data(call, user)},
            {"Eval_Data", Json::array({{{"Data", player["evaluations"]}}})},
            {"QR_Data", recycler_data(call, user)}};
}

// The code stands in for a token: the devices of a class are linked before anybody on them has signed in.
const Feature device_groups({.schema = schema,
                             .endpoints = {{"deviceGroup/deviceGroupGetStudent.php", group_members, Access::open},
                                           {"deviceGroup/deviceGroupAddStudent.php", add_member, Access::open},
                                           {"getDownloadUserData.php", download_member, Access::open}}});

} // namespace

std::string make_device_group(Database& db)
{
    for (;;) {
        std::string code = random_text(code_symbols, code_length);
        if (db.row("SELECT 1 FROM device_groups WHERE code = ?", {code}).is_null()) {
            db.run("INSERT INTO device_groups VALUES (?)", {code});
            return code;
        }
    }
}

UserId make_group_member(Database& db, const std::string& code, const std::string& email, const std::string& mayor,
                         std::int64_t cash)
{
    if (db.row("SELECT 1 FROM device_groups WHERE code = ?", {code}).is_null())
        throw std::runtime_error("there is no device group " + code);
    const UserId member = db.insert("INSERT INTO players (email, chat_name, user_name, cash) VALUES (?, ?, ?, ?)",
                                    {email, mayor, mayor + " Town", cash});
    add_to_device_group(db, code, member);
    return member;
}

void add_to_device_group(Database& db, const std::string& code, UserId member)
{
    db.run("INSERT OR IGNORE INTO device_group_members VALUES (?, ?)", {code, member});
}

bool is_device_key_of(Database& db, UserId member, const std::string& key)
{
    return !key.empty() && !db.row("SELECT 1 FROM device_keys WHERE user_id = ? AND key = ?", {member, key}).is_null();
}

UserId owner_of_device_key(Database& db, const std::string& key)
{
    const Json row = key.empty() ? Json() : db.row("SELECT user_id FROM device_keys WHERE key = ?", {key});
    return row.is_null() ? 0 : integer_in(row["user_id"]);
}

void note_device_key_session(Database& db, const std::string& token)
{
    // Sessions that a later login superseded, or that a withdrawal ended, need no mark any more.
    db.run("DELETE FROM device_key_sessions WHERE token NOT IN (SELECT token FROM tokens WHERE superseded = 0)");
    db.run("INSERT OR IGNORE INTO device_key_sessions VALUES (?)", {token});
}

bool opened_by_device_key(const Call& call)
{
    const std::string token = call.header("auth-token");
    return !token.empty() && !call.db.row("SELECT 1 FROM device_key_sessions WHERE token = ?", {token}).is_null();
}

int withdraw_device_keys(Database& db, UserId member)
{
    const int withdrawn = db.run("DELETE FROM device_keys WHERE user_id = ?", {member});
    // Whoever signed in with one of them is signed out.
    if (withdrawn > 0) db.run("DELETE FROM tokens WHERE user_id = ?", {member});
    return withdrawn;
}

void remove_from_device_group(Database& db, const std::string& code, UserId member)
{
    if (db.run("DELETE FROM device_group_members WHERE code = ? AND user_id = ?", {code, member}) == 0)
        throw std::runtime_error(fmt::format("learner {} is no member of the device group {}", member, code));
    withdraw_device_keys(db, member);
}

} // namespace wb::local
