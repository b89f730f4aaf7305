#include "local_server/handlers/accounts.hpp"
#include "local_server/handlers/rewards.hpp"
#include "local_server/text_limits.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <string_view>

namespace wb::local {
namespace {

constexpr int bulk_reply = 165;

/// The whole of what was sent is kept too, for the features whose tables are not filled from it.
constexpr const char* schema = "CREATE TABLE IF NOT EXISTS bulk_uploads (user_id INTEGER PRIMARY KEY, data TEXT)";

constexpr std::pair<const char*, const char*> columns[] = {
    {"/Game_Data/Player_XP", "xp"},
    {"/Game_Data/Player_Level", "level"},
    {"/Game_Data/Local_Icon_Index", "avatar"},
    {"/Game_Data/User_Name", "user_name"},
    {"/Game_Data/Chat_Name", "chat_name"},
    {"/Game_Data/Player_Cash", "cash"},
    {"/Game_Data/Player_Special", "stars"},
    {"/Game_Data/Player_Special_2", "boosts"},
    {"/Game_Data/Player_Town", "town"},
    {"/Game_Data/Player_Town_Colors", "colors"},
    {"/Game_Data/Player_Town_Plots", "plots"},
    {"/Game_Data/MG_Completeness_Data", "mg_progress"},
    {"/Eval_Data/Data", "evaluations"},
};

/// Whether a whole number in a text is one that no count of the game goes below.
bool is_count_text(std::string_view text)
{
    return !text.empty() && text.size() <= 9 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// A value that the endpoint of its own would refuse, as too long or as no figure of play, is left as it was; the
/// rest of the batch is kept.
bool fits(std::string_view column, const std::string& value)
{
    if (column == "chat_name" || column == "user_name") return fits_box(value, longest_player_name);
    if (column == "town" || column == "colors" || column == "plots") return value.size() <= longest_layout;
    if (column == "mg_progress" || column == "evaluations") return value.size() <= longest_records;
    if (column == "level" || column == "avatar") return is_count_text(value);
    return is_tally_text(value);
}

void store(Call& call, UserId id, const Json& blob)
{
    for (const auto& [source, column] : columns) {
        const Json::json_pointer path(source);
        if (blob.contains(path) && blob[path].is_string() && blob[path] != "" &&
            fits(column, blob[path].get<std::string>()))
            call.db.run(fmt::format("UPDATE players SET {} = ? WHERE id = ?", column), {blob[path], id});
    }
    if (const Json::json_pointer path("/Game_Data/Ach_Data"); blob.contains(path) && blob[path].is_string())
        store_achievements(call, id, blob[path]);
    call.db.run("UPDATE players SET last_saved = ? WHERE id = ?", {call.now, id});
    // What no table takes is kept whole, or not at all when it is larger than anything a learner plays.
    if (blob.dump().size() <= longest_upload)
        call.db.run("INSERT OR REPLACE INTO bulk_uploads VALUES (?, ?)", {id, blob});
}

/// A batch whose reply was lost comes again, and must find the account it made. A new one is made as any other is,
/// as many an hour from one computer: 0 once it has made its share. A device always sends an address and a password;
/// without either it names nobody, as accounts made by the teacher or by phone have none.
UserId account_for(Call& call, Json user)
{
    if (text_in(user, "User_Email").empty() || text_in(user, "User_Password").empty()) return 0;
    const Json known = call.db.row("SELECT id, password FROM players WHERE email = ?", {user["User_Email"]});
    if (!known.is_null()) return known["password"] == user["User_Password"] ? integer_in(known["id"]) : 0;
    if (text_in(user, "User_Email").size() > longest_address || text_in(user, "User_Password").size() > longest_secret)
        return 0;
    return open_account(call, "INSERT INTO players (email, password, is_guest) VALUES (?, ?, 1)",
                        {user["User_Email"], user["User_Password"]});
}

/// Anybody may make accounts, but an account of the server's is written only with its own token.
bool may_write_every_account(const Call& call, const Json& batch)
{
    return std::ranges::all_of(batch.items(), [&](const auto& member) {
        const UserId id = integer_in(Json(member.key()));
        return member.key() == "New_Users" || (id > 0 && id == call.user);
    });
}

Json bulk_update_data(Call& call)
{
    Json batch = call.json_body();
    if (!batch.is_object() || !batch["New_Users"].is_array()) return acknowledgement(bulk_reply, false);
    if (!may_write_every_account(call, batch)) return acknowledgement(bulk_reply, false);

    // The learners beyond the most are not in the reply, so the device sends them again with its next upload.
    Json reply = acknowledgement(bulk_reply);
    Json& learners = batch["New_Users"];
    if (learners.size() > most_learners_uploaded)
        learners.erase(learners.begin() + static_cast<std::ptrdiff_t>(most_learners_uploaded), learners.end());
    for (Json& user : learners) {
        const UserId id = user.is_object() && user["User_Email"].is_string() ? account_for(call, user) : 0;
        if (id == 0) continue;
        store(call, id, user["Data"]);
        reply["newUserID"][user["User_Email"].get<std::string>()] = id;
    }
    for (const auto& [name, blob] : batch.items())
        if (const UserId id = integer_in(Json(name)); id > 0) store(call, id, blob);
    return reply;
}

// The request speaks for a whole device, often before anybody has logged in: its new accounts need no token.
const Feature bulk_upload({.schema = schema, .endpoints = {{"bulkUpdateData.php", bulk_update_data, Access::open}}});

} // namespace
} // namespace wb::local
