#include "local_server/feature.hpp"
#include "local_server/guess_limit.hpp"

// What learners think of the game. The link that comes back is a setting, "rating_link", empty unless a test sets it.
namespace wb::local {
namespace {

constexpr int rating_reply = 144;

constexpr const char* schema = "CREATE TABLE IF NOT EXISTS ratings (user_id INTEGER, stars INTEGER, at INTEGER)";

Json set_user_rating(Call& call)
{
    const std::int64_t stars = call.integer("rate");
    if (stars < 1 || stars > 5 || !issue(call, ratings_by_player, std::to_string(call.user)))
        return {{"rtype", rating_reply}, {"done", 0}};
    call.db.run("INSERT INTO ratings VALUES (?, ?, ?)", {call.user, stars, call.now});
    return {{"rtype", rating_reply},
            {"done", 1},
            {"message", ""},
            {"redirect_url", stars >= 4 ? call.setting("rating_link") : ""}};
}

const Feature rating({.schema = schema, .endpoints = {{"setUserRating.php", set_user_rating}}});

} // namespace
} // namespace wb::local
