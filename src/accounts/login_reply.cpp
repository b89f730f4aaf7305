/*
 * Turns the server's reply to a successful login into the fields of the login attempt. The helpers
 * read one group of sections each, for the purse, the town and the social lists, and replace or
 * bound values that the game could not use. The controller's method reads the account's own values
 * first, then hands the helpers the nested sections, and last judges whether the copy is complete
 * enough to take. It runs before `take_result`, which acts on the id, the ban and
 * `keep_device_copy` set here.
 */
#include "accounts/_login.hpp"
#include "accounts/credentials.hpp"
#include "core/globals.hpp"
#include "data/_meta.hpp"
#include "data/config.hpp"
#include "player/_player.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace wb {
namespace {

// Both empty text and the literal word "null" fall back to the configured layout, so neither is
// ever passed on as a town.
std::string layout_or_default(const ReplyValue& value, std::string_view setting)
{
    const std::string layout = value.text();
    return layout.empty() || layout == "null" ? config_text(setting) : layout;
}

void read_economy(const ReplyValue& section, ServerPlayerData& data)
{
    data.iXp = section["iXP"].number();
    // A level of 0 or below becomes 1, the same floor that `ServerPlayerData` starts with.
    data.iLevel = std::max(1, section["iLevel"].integer());
    data.iCash = section["iCash"].number();
    data.iSpecial1 = section["iSpecial"].number();
    // The inner maximum keeps the upper bound from dropping below 0, since `std::clamp` is
    // undefined when its bounds cross. With a maximum of 5, a reply of 9 gives 5 and one of -2
    // gives 0; with a maximum of -1 the result is 0.
    data.iSpecial2 = std::clamp<double>(section["iSpecial2"].number(), 0, std::max(0, the<_meta>().max_special2));
    data.social.iTotalLike = section["iLikes"].integer();
    data.iNameHint = section["bNameHint"].flag();
}

void read_town(const ReplyValue& sections, ServerPlayerData& data)
{
    data.dTown = layout_or_default(sections["PlayerTown"]["dTown"], "root.R1.default_town");
    data.dColors = layout_or_default(sections["PlayerColors"]["dColors"], "root.R1.default_town_color");
    data.dPlot = sections["PlayerPlots"]["dPlot"].text();
    // No plots means that all land is bought, unless the server never got a town at all.
    if (data.dPlot.empty() && sections["PlayerTown"]["dTown"].text().empty())
        data.dPlot = config_text("root.R1.default_town_plots");
    data.dActiveJobs = sections["PlayerTimers"]["dTimers"].text();
    data.iActiveJobsCount = sections["PlayerTimers"]["iTimersCount"].integer();
}

void read_social(const ReplyValue& sections, PlayerSocial& social)
{
    const ReplyValue stats = sections["SocialStats"];
    // A section that is present decides the count, even when it says 0; the total in `SocialStats`
    // counts only when the section is absent.
    const auto count_of = [&](std::string_view section, std::string_view stat) {
        return (sections[section].present() ? sections[section]["iCount"] : stats[stat]).integer();
    };
    social.iVisitor = stats["iVisitor"].integer();
    social.dVisitors = stats["dVisitor"].text();
    social.dVisited = stats["dVisitHistory"].text();
    social.iFollowing = count_of("Following", "iFollowing");
    social.dFollowing = sections["Following"]["dFollowing"].text();
    social.iFollower = count_of("Followers", "iFollower");
    social.dFollowers = sections["Followers"]["dFollowers"].text();
    social.iFriends = sections["Friends"]["iCount"].integer();
    social.dFriends = sections["Friends"]["dFriends"].text();
    social.iFriendRequestsPending = sections["FriendRequests"]["iCount"].integer();
    social.dReqs = sections["FriendRequests"]["dReqs"].text();
}

} // namespace

void _login::scp_rtype9_set_account_data(const Json& json)
{
    const ReplyValue reply(json);
    // An id that is not a whole number becomes 0, which `take_result` treats like no answer at
    // all, even though the outcome is a success.
    iUID = reply["iUID"].whole_number().value_or(0);
    username = reply["sChatName"].text();
    city_name = reply["sUserName"].text();
    avatar_id = reply["iLocalIconIndex"].integer();
    b_is_banned = reply["bIsBanned"].flag();
    if (b_is_banned) i_ban_ends = reply["iBanEnded"].integer64();
    has_reward = reply["iAward"].flag();
    iStreak = reply["iStreak"].integer();
    phone_number = international_phone_number(reply["sPhoneNumber"].present() ? reply["sPhoneNumber"].text() : "0");
    email = reply["sEmail"].text();
    // The password's digest stays the one this login was made with: a server never needs to send it back.
    global().login_token = reply["sToken"].text();

    const ReplyValue sections = reply["lData"];
    read_economy(sections["PlayerData"], *this);
    read_town(sections, *this);
    read_social(sections, social);
    dEval = sections["playerevaldata"]["dOut"].text();
    s_friend_code = sections["FriendCode"]["friend_code"].text();
    // Taking half a copy would empty the learner's purse or town.
    keep_device_copy = !sections["PlayerData"].is_object() || !sections["PlayerTown"].is_object();

    // The player object may not exist yet; the attempt's own fields are filled either way.
    if (const auto player = first<_player>()) {
        player->LastOnlineSave = reply["iLastSaved"].integer64();
        player->LastLoginTime = reply["iLastLogin"].integer64();
        player->i_curent_acc_reward = has_reward;
        player->is_online_login = true;
    }
}

} // namespace wb
