#include "local_server/handlers/inbox.hpp"
#include "local_server/handlers/service_tokens.hpp"

#include <string>

// A learner's Facebook friends who play here too. The service vouches for the learner through her token, and only an
// account linked to that Facebook user may speak for her; each friend is found by the Facebook id that her own
// account was linked with, and followed.
namespace wb::local {
namespace {

constexpr int friends_reply = 128;

Json refused()
{
    return {{"rtype", friends_reply}, {"bDone", 0}};
}

Json set_facebook_friends(Call& call)
{
    const auto user = verified_identity(call, "facebook");
    const Json me = call.db.row("SELECT facebook_id FROM players WHERE id = ?", {call.user});
    if (!user || me.is_null() || me["facebook_id"] != user->id) return refused();
    const Json friends = call.json("fjson");
    if (!friends.is_array()) return refused();

    std::string found;
    for (const Json& entry : friends) {
        if (!entry.is_object() || !entry.contains("id")) continue;
        const Json id = entry["id"];
        const std::string facebook_id = id.is_string() ? id.get<std::string>() : id.dump();
        const Json player = call.db.row(
            "SELECT id FROM players WHERE facebook_id = ? AND facebook_id != '' AND id != ?", {facebook_id, call.user});
        if (player.is_null()) continue;
        const UserId other = player["id"].get<UserId>();
        if (call.db.run("INSERT OR IGNORE INTO follows VALUES (?, ?, ?)", {call.user, other, call.now}) == 1)
            add_to_poll_count(call.db, other, "new_follower");
        found += (found.empty() ? "" : ",") + std::to_string(other);
    }
    return {{"rtype", friends_reply}, {"bDone", 1}, {"aFriendIds", found}};
}

const Feature facebook_friends({
    .endpoints = {{"setFacebookFriends.php", set_facebook_friends}},
});

} // namespace
} // namespace wb::local
