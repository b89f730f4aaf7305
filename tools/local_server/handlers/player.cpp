/*
 * Endpoints that write the caller's own row in `players` and read back her data, other players'
 * profiles and a ranking. The setters check their input and then go through store, which always
 * updates the row of `call.user`, so a request cannot name another player to change. Refused input
 * is answered with a failed acknowledgement before anything is written. The readers build their
 * replies straight from SQL, whose column aliases become the keys of the reply.
 */
#include "local_server/handlers/social.hpp"
#include "local_server/text_limits.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

// The learner's own values in `players`, and what others may see of them.
namespace wb::local {
namespace {

// The most rows that one leaderboard reply holds, whatever number the request asks for.
constexpr std::int64_t longest_leaderboard = 50;

// The column name is formatted into the SQL because a placeholder can stand only for a value. It
// must therefore be a literal from this code, as it is in every call here, and never text from a
// request.
Json store(Call& call, int rtype, std::string_view column, const Json& value)
{
    call.db.run(fmt::format("UPDATE players SET {} = ? WHERE id = ?", column), {value, call.user});
    return acknowledgement(rtype);
}

/// A name is shown on every card and list that has her, so it is no longer than its box lets it be.
Json store_name(Call& call, int rtype, std::string_view column)
{
    const std::string name = call.text("name");
    if (!fits_box(name, longest_player_name)) return acknowledgement(rtype, false);
    return store(call, rtype, column, name);
}

Json set_user_name(Call& call)
{
    return store_name(call, 108, "user_name");
}

Json set_chat_name(Call& call)
{
    return store_name(call, 109, "chat_name");
}

Json set_avatar(Call& call)
{
    Json reply = store(call, 123, "avatar", call.integer("index"));
    reply["iIndex"] = call.integer("index");
    return reply;
}

Json set_xp(Call& call)
{
    // Both values are checked before the first write, so a bad level does not leave a new xp
    // beside the old level.
    if (!is_tally(call.number("xp")) || call.integer("level") < 0) return acknowledgement(110, false);
    store(call, 110, "xp", call.number("xp"));
    return store(call, 110, "level", call.integer("level"));
}

Json set_cash(Call& call)
{
    if (!is_tally(call.number("cash"))) return acknowledgement(111, false);
    return store(call, 111, "cash", call.number("cash"));
}

Json set_specials(Call& call)
{
    // As in set_xp, one bad value refuses both. "sp" goes to `stars` and "spp" to `boosts`, which
    // get_player_data returns as iSpecial and iSpecial2.
    if (!is_tally(call.number("sp")) || !is_tally(call.number("spp"))) return acknowledgement(112, false);
    store(call, 112, "stars", call.number("sp"));
    return store(call, 112, "boosts", call.number("spp"));
}

Json set_timestamp(Call& call)
{
    return store(call, 130, "last_saved", call.integer("timestamp"));
}

/// A record that the game sends whole, kept as it came unless it is longer than any record of play.
Json store_records(Call& call, int rtype, std::string_view column, const std::string& field)
{
    const std::string records = call.text(field);
    // The size is counted in bytes, and a record that is too long leaves the stored one untouched
    // rather than being cut.
    if (records.size() > longest_records) return acknowledgement(rtype, false);
    return store(call, rtype, column, records);
}

Json set_evaluations(Call& call)
{
    return store_records(call, 129, "evaluations", "djson");
}

Json set_minigame_progress(Call& call)
{
    return store_records(call, 114, "mg_progress", "data");
}

Json get_minigame_progress(Call& call)
{
    return {{"rtype", 47}, {"data", call.db.value("SELECT mg_progress FROM players WHERE id = ?", {call.user}, "")}};
}

Json get_player_data(Call& call)
{
    Json reply =
        call.db.row("SELECT xp AS iXP, level AS iLevel, cash AS iCash, stars AS iSpecial, boosts AS iSpecial2, "
                    "likes AS iLikes, name_hint AS bNameHint FROM players WHERE id = ?",
                    {call.integer("id")});
    // An unknown id gives a null reply. The guard keeps it null, since setting a key on a null
    // Json would turn it into an object.
    if (!reply.is_null()) reply["rtype"] = 12;
    return reply;
}

/// An unknown player has no level. A learner's service id is theirs alone: it names their sign-in.
Json public_profile(Call& call, const std::string& id)
{
    // ?1 is the player asked for and ?2 the caller, so the CASE fills social_id only when she asks
    // for herself. The LEFT JOINs keep a player who is in no alliance, with an empty alliance name
    // and id 0.
    Json profile = call.db.row(
        "SELECT p.id AS iUID, CASE WHEN p.id = ?2 THEN p.facebook_id ELSE '' END AS social_id, "
        "p.user_name AS sUserName, p.chat_name AS sChatName, p.level AS iLevel, '' AS sSocialIconLink, "
        "p.avatar AS iLocalIconIndex, COALESCE(a.name, '') AS sAllianceName, COALESCE(a.id, 0) AS iAllianceID "
        "FROM players p LEFT JOIN alliance_members m ON m.user_id = p.id LEFT JOIN alliances a ON "
        "a.id = m.alliance_id WHERE p.id = ?1",
        {integer_in(id), call.user});
    if (profile.is_null()) return Json{{"iUID", integer_in(id)}, {"iLevel", ""}};
    // As the one who asks sees them.
    const UserId other = integer_in(id);
    profile["isFriend"] = are_friends(call.db, call.user, other) ? 1 : 0;
    profile["isPendingFriendRequest"] = has_pending_request(call.db, call.user, other) ? 1 : 0;
    return profile;
}

Json get_player_cache_data(Call& call)
{
    const auto ids = items_of(call.text("id"));
    if (!ids) return server_error("Too many players were asked for.");
    Json profiles = Json::object();
    // Profiles are keyed by the id as it was sent, so one that is repeated is looked up once.
    for (const std::string& id : *ids)
        if (!profiles.contains(id)) profiles[id] = public_profile(call, id);

    // The shape depends on the number of distinct ids: one gives the bare profile, even if it was
    // sent twice, while several, or none, give an object under "result".
    Json reply = profiles.size() == 1 ? profiles.front() : Json{{"result", profiles}};
    reply["rtype"] = 27;
    return reply;
}

Json get_city_leaderboard(Call& call)
{
    const std::string param = call.text("param");
    // The column goes into the SQL as text, so only these fixed names can get there; any other
    // param ranks by level.
    const std::string column = param == "cash" || param == "stars" ? param : "level";
    // Ties are broken by xp and then by id, so no two players share a rank and the pages stay
    // stable. When ?1 is false, the board narrows to the caller and her friends before the ranks
    // are given, so a friends' board counts from 1.
    const std::string board =
        fmt::format("SELECT id, ROW_NUMBER() OVER (ORDER BY {0} DESC, xp DESC, id) AS rank, {0} AS "
                    "point, chat_name, user_name FROM players WHERE ?1 OR id = ?2 OR id IN "
                    "(SELECT other FROM friends WHERE one = ?2)",
                    column);
    const bool worldwide = call.text("type") != "friend";
    const std::int64_t rows = std::clamp<std::int64_t>(call.integer("users"), 1, longest_leaderboard);

    std::int64_t skipped = 0;
    if (call.text("near") == "true") {
        // The caller is picked outside the ranked query; filtering inside it would leave her alone
        // on the board, with rank 1.
        const Json rank = call.db.value("SELECT rank FROM (" + board + ") WHERE id = ?2", {worldwide, call.user}, 1);
        // Puts the caller near the middle of the page. With 10 rows and rank 23, 18 are skipped
        // and ranks 19 to 28 are shown; with rank 3 the result would be -2, so it is raised to 0
        // and the page starts at the top.
        skipped = std::max<std::int64_t>(0, rank.get<std::int64_t>() - rows / 2);
    }
    return {{"rtype", 44},
            {"bDone", 1},
            {"listType", call.text("type")},
            {"pointType", column},
            {"sMessage", ""},
            {"lLeaderboard",
             call.db.rows(board + " ORDER BY rank LIMIT ?3 OFFSET ?4", {worldwide, call.user, rows, skipped})}};
}

// No schema is given here, so the tables and columns that these handlers use must already exist
// when a request comes.
const Feature player({
    .endpoints = {{"setPlayerUserName.php", set_user_name},
                  {"setPlayerChatName.php", set_chat_name},
                  {"setPlayerAvatarIndex.php", set_avatar},
                  {"setPlayerXP.php", set_xp},
                  {"setPlayerCash.php", set_cash},
                  {"setPlayerSpecial.php", set_specials},
                  {"setPlayerTimestamp.php", set_timestamp},
                  {"set_player_eval_data.php", set_evaluations},
                  {"setMGComplete.php", set_minigame_progress},
                  {"getMGComplete.php", get_minigame_progress},
                  {"getPlayerData.php", get_player_data, Access::signed_in},
                  {"getPlayerCacheData.php", get_player_cache_data, Access::signed_in},
                  {"getCityLeaderboard.php", get_city_leaderboard}},
});

} // namespace
} // namespace wb::local
