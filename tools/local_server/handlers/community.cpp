/*
 * Hands a signed-in player her friend code with its link, and stores the push token that her
 * device reports.
 */
#include "local_server/handlers/social.hpp"
#include "local_server/text_limits.hpp"

#include <fmt/core.h>

// What every login asks about the world beyond the learner's own town.
namespace wb::local {
namespace {

constexpr const char* schema = "CREATE TABLE IF NOT EXISTS push_tokens (user_id INTEGER PRIMARY KEY, token TEXT)";

Json get_friend_code(Call& call)
{
    const std::string code = friend_code_of(call.db, call.user);
    return {{"rtype", 45}, {"friend_code", code}, {"url", "https://wordborough.example/friend/" + code}};
}

Json set_push_token(Call& call)
{
    // The length is checked in bytes before anything is written, so a refused token leaves the
    // stored one as it was.
    if (call.text("token").size() > longest_push_token) return acknowledgement(157, false);
    // user_id is the primary key, so a player has one token and the latest replaces it.
    call.db.run("INSERT OR REPLACE INTO push_tokens VALUES (?, ?)", {call.user, call.text("token")});
    return acknowledgement(157);
}

const Feature community({
    .schema = schema,
    .endpoints = {{"getFriendCode.php", get_friend_code}, {"setFirebaseToken.php", set_push_token}},
});

} // namespace
} // namespace wb::local
