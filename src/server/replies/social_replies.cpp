/*
 * Turns the server's replies about friends, followers, visits, chat and leaderboards into typed
 * answers and passes them on. The read functions pick the fields out of a reply, and the table at
 * the end ties each reply number to a handler. Handlers for counters and lists copy the answer
 * into a PlayerSocial before they deliver the reply; many others only deliver it. A few also have
 * effects of their own, on the account record or on mission progress, and these come before the
 * reply is passed on.
 */
#include "server/replies/social_replies.hpp"

#include "accounts/account_record.hpp"
#include "data/_meta.hpp"
#include "player/_player.hpp"
#include "player/mission_progress.hpp"
#include "server/http/dispatch.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace wb {

// Two keys differ from the fields they fill: "dVisitor" goes to dVisitors and "dVisitHistory" to
// dVisited. A key that the reply lacks gives 0 or "".
SocialStatsAnswer SocialStatsAnswer::read(const Reply& reply)
{
    return {.iVisitor = reply["iVisitor"].integer(),
            .iFollowing = reply["iFollowing"].integer(),
            .iFollower = reply["iFollower"].integer(),
            .iFriends = reply["iFriends"].integer(),
            .dVisitors = reply["dVisitor"].text(),
            .dVisited = reply["dVisitHistory"].text()};
}

// Overwrites just these six fields, also with the 0 or "" of a missing key. The likes, the visits
// and the lists of friends and followers keep what they had.
void SocialStatsAnswer::copy_to(PlayerSocial& to) const
{
    to.iVisitor = iVisitor;
    to.iFollowing = iFollowing;
    to.iFollower = iFollower;
    to.iFriends = iFriends;
    to.dVisitors = dVisitors;
    to.dVisited = dVisited;
}

// The count comes as "iCount", a key that the following, follower, request and city replies use as
// well, so only the reply's number tells which count it is.
FriendsAnswer FriendsAnswer::read(const Reply& reply)
{
    return {.iFriends = reply["iCount"].integer(), .dFriends = reply["dFriends"].text()};
}

void FriendsAnswer::copy_to(PlayerSocial& to) const
{
    to.iFriends = iFriends;
    to.dFriends = dFriends;
}

// The three texts read "undefined" when their key is missing, so a comparison with "" does not
// find a missing one. "point" is the key handed to read_leaderboard for the rows.
CityLeaderboardAnswer CityLeaderboardAnswer::read(const Reply& reply)
{
    return {.listType = reply["listType"].text_or_undefined(),
            .pointType = reply["pointType"].text_or_undefined(),
            .sMessage = reply["sMessage"].text_or_undefined(),
            .Leaderboard = read_leaderboard(reply["lLeaderboard"], "point"),
            .bDone = reply["bDone"].integer()};
}

// has_code is kept apart because the text alone cannot tell: a missing code reads "undefined" and
// a null one "null", and neither is empty.
FriendCodeAnswer FriendCodeAnswer::read(const Reply& reply)
{
    return {.s_friend_code = reply["friend_code"].text_or_undefined(),
            .fc_share_link = reply["url"].text_or_undefined(),
            .has_code = reply["friend_code"].present()};
}

FollowingAnswer FollowingAnswer::read(const Reply& reply)
{
    return {.iFollowing = reply["iCount"].integer(), .dFollowing = reply["dFollowing"].text()};
}

void FollowingAnswer::copy_to(PlayerSocial& to) const
{
    to.iFollowing = iFollowing;
    to.dFollowing = dFollowing;
}

FollowersAnswer FollowersAnswer::read(const Reply& reply)
{
    // A count of -1 becomes 0 here, before it can reach the player.
    return {.iFollower = std::max(0, reply["iCount"].integer()), .dFollowers = reply["dFollowers"].text()};
}

void FollowersAnswer::copy_to(PlayerSocial& to) const
{
    to.iFollower = iFollower;
    to.dFollowers = dFollowers;
}

FriendRequestsAnswer FriendRequestsAnswer::read(const Reply& reply)
{
    return {.iFriendRequestsPending = reply["iCount"].integer(), .dReqs = reply["dReqs"].text()};
}

void FriendRequestsAnswer::copy_to(PlayerSocial& to) const
{
    to.iFriendRequestsPending = iFriendRequestsPending;
    to.dReqs = dReqs;
}

CitiesAnswer CitiesAnswer::read(const Reply& reply)
{
    return {.iCount = reply["iCount"].integer(), .dList = reply["dList"].text()};
}

// Accepts the ids as a plain value or as the first item of an array: "5,6" and ["5,6"] both give
// "5,6". Later items are ignored.
NewVisitorsAnswer NewVisitorsAnswer::read(const Reply& reply)
{
    ReplyValue ids = reply["new_visitor_ids"];
    // The emptiness test must come first, since front() on an empty vector is undefined. An empty
    // array becomes an absent value, whose text is "".
    if (ids.is_array()) ids = ids.items().empty() ? ReplyValue() : ids.items().front();
    return {.visitor_list = ids.text()};
}

FriendCodeCheckAnswer FriendCodeCheckAnswer::read(const Reply& reply)
{
    return {.s_friend_detail = reply["user_detail"],
            .s_req_status = reply["message"].text_or_undefined(),
            .is_already_rewarded = reply["is_already_rewarded"].flag()};
}

// A missing "done" reads as 0 and so counts as a refusal. Only then is "time_left" read; after a
// success it stays 0 even if the server sent one.
FriendRequestAnswer FriendRequestAnswer::read(const Reply& reply)
{
    const int done = reply["done"].integer();
    return {.add_key = reply["key"].integer64(),
            .add_success = done,
            .add_message = reply["message"].text(),
            .time_left = done == 0 ? reply["time_left"].number() : 0,
            .instant_reward = reply["instant_reward"]};
}

// One reader serves all the relation replies, so fields that a given reply lacks come out as 0 or
// "". An empty list here may therefore mean that the list was not sent, not that it has no
// entries.
RelationAnswer RelationAnswer::read(const Reply& reply)
{
    // A friend request's removal says how it went as "done", the end of a friendship as "bDone".
    return {.iUser = reply["iUser"].integer64(),
            .iOther = reply["iOther"].integer64(),
            .iCountP = reply["iCountP"].integer(),
            .iCountO = reply["iCountO"].integer(),
            .dFollowingP = reply["dFollowingP"].text(),
            .dFollowedO = reply["dFollowedO"].text(),
            .dFriendsP = reply["dFriendsP"].text(),
            .dFriendsO = reply["dFriendsO"].text(),
            .remove_key = reply["id"].integer64(),
            .success = reply["bDone"].flag() || reply["done"].flag(),
            .message = reply["sMessage"].text_or_undefined()};
}

ChatAnswer ChatAnswer::read(const Reply& reply)
{
    return {.iChatArCount = reply["count"].integer(), .jArChat = reply["chat"].text()};
}

// Without "bDone" the list is left empty and "fav_games" is not looked at, so found must be
// checked to tell an unknown list from an empty one. Items are converted one by one, and one that
// is an object or array reads as 0 and keeps its place.
FavoriteGamesAnswer FavoriteGamesAnswer::read(const Reply& reply)
{
    FavoriteGamesAnswer answer{.found = reply["bDone"].flag()};
    if (!answer.found) return answer;
    for (const ReplyValue& game : reply["fav_games"].items()) answer.favorite_games_list.push_back(game.integer());
    return answer;
}

namespace {

// Both ways of gaining progress, a request sent and a request accepted, report under this one key,
// so it must stay the same for both.
constexpr const char* friend_progress = "social_friend_qty";
constexpr Seconds friend_progress_delay = 1s;

/// The counters and lists go to a screen or to the player.
void deliver_stats(Reply& reply, const auto& copy)
{
    // Filled before delivery, so that whoever goes on after the reply finds the new figures in
    // place.
    reply.fill<PlayerSocial>(copy);
    reply.deliver();
}

void http_rtype_18(Reply& reply, const SocialStatsAnswer& answer)
{
    deliver_stats(reply, [&](PlayerSocial& to) { answer.copy_to(to); });
}

void http_rtype_19(Reply& reply, const FollowingAnswer& answer)
{
    deliver_stats(reply, [&](PlayerSocial& to) { answer.copy_to(to); });
}

void http_rtype_20(Reply& reply, const FollowersAnswer& answer)
{
    deliver_stats(reply, [&](PlayerSocial& to) { answer.copy_to(to); });
}

void http_rtype_21(Reply& reply, const FriendsAnswer& answer)
{
    deliver_stats(reply, [&](PlayerSocial& to) { answer.copy_to(to); });
}

void http_rtype_22(Reply& reply, const FriendRequestsAnswer& answer)
{
    deliver_stats(reply, [&](PlayerSocial& to) { answer.copy_to(to); });
}

/// Towns found, or towns to discover, which only their continuations take.
void take_cities(Reply& reply, const CitiesAnswer& /*answer*/)
{
    reply.deliver();
}

/// The new visitors, which only their continuations take.
void http_rtype_134(Reply& reply, const NewVisitorsAnswer& /*answer*/)
{
    reply.deliver();
}

/// The learner's friend code. It reaches the registry's file with the next save.
void http_rtype_45(Reply& reply, const FriendCodeAnswer& answer)
{
    reply.fill<_player>([&](_player& to) { answer.copy_to(to); });
    // 0 stands for having no player, and the test below then leaves the account records alone.
    const int index = exists<_player>() ? the<_player>().iCurrentAccountIndex : 0;
    // The player's field above takes the text as it is, but the record takes only a code that
    // really came; otherwise "undefined" or "null" would be saved as the learner's code.
    if (index > 0 && answer.has_code)
        change_account(index, [&](AccountRecord& record) { record.identity.friend_code = answer.s_friend_code; });
    reply.deliver();
}

/// Whose a friend code is, which only its continuations take.
void http_rtype_46(Reply& reply, const FriendCodeCheckAnswer& /*answer*/)
{
    reply.deliver();
}

/// Who follows or befriends whom, which only its continuations take.
void take_relation(Reply& reply, const RelationAnswer& /*answer*/)
{
    reply.deliver();
}

/// A friend request was sent. It counts towards the missions whoever asked.
void http_rtype_117(Reply& reply, const FriendRequestAnswer& answer)
{
    // Any value but 0 counts as sent. The progress is reported with a delay of one second, while
    // the reply is delivered at once.
    if (answer.add_success != 0) report_mission_progress_after(friend_progress_delay, friend_progress, 1);
    reply.deliver();
}

/// A friend request was answered; one accepted counts towards the missions while somebody waits for the answer.
void http_rtype_136(Reply& reply, const DoneAcknowledgement& /*answer*/)
{
    // The answer holds nothing needed here, so "done" is read from the reply itself; flag() takes
    // 1, true and "1" alike. Unlike a sent request, this counts without delay.
    if (reply["done"].flag()) scp_check_and_upload_mission_progress(friend_progress, 1);
    acknowledge_done(reply);
}

/// The world's chat, which only its continuations take.
void http_rtype_29(Reply& reply, const ChatAnswer& /*answer*/)
{
    reply.deliver();
}

/// The towns' leaderboard, which only its continuation takes.
void http_rtype_44(Reply& reply, const CityLeaderboardAnswer& /*answer*/)
{
    acknowledge(reply);
}

/// A player's favourite games, which only their continuations take.
void http_rtype_55(Reply& reply, const FavoriteGamesAnswer& /*answer*/)
{
    reply.drop();
}

void http_rtype_49(Reply& reply)
{
    // Only exactly 1 means online. A missing "bFound" reads as 0, so a player the server says
    // nothing about is shown as offline.
    reply.fill<UserOnlineReply>([&](auto& to) { to.is_offline = reply["bFound"].number() != 1; });
    reply.deliver();
}

// Handlers inside decoded take a typed answer as their second parameter; the bare ones take only
// the reply and read it themselves. Several numbers may share one handler, as 28 and 36 do, but a
// handler's answer type must suit every reply it is listed for.
const ReplyHandlers registered{
    {18, decoded<http_rtype_18>, ReplyHandler::no_target},
    {19, decoded<http_rtype_19>, ReplyHandler::no_target},
    {20, decoded<http_rtype_20>, ReplyHandler::no_target},
    {21, decoded<http_rtype_21>, ReplyHandler::no_target},
    {22, decoded<http_rtype_22>, ReplyHandler::no_target},
    {28, decoded<take_cities>, ReplyHandler::no_target}, // getFindCities.php
    {29, decoded<http_rtype_29>, ReplyHandler::no_target},
    {36, decoded<take_cities>, ReplyHandler::no_target}, // getRandomCities.php
    {44, decoded<http_rtype_44>, ReplyHandler::no_target},
    {45, decoded<http_rtype_45>, ReplyHandler::a_caller},
    {46, decoded<http_rtype_46>, ReplyHandler::no_target},
    {49, http_rtype_49},
    {55, decoded<http_rtype_55>, ReplyHandler::no_target},
    {115, decoded<take_relation>, ReplyHandler::no_target}, // setFollowing.php
    {116, decoded<take_relation>, ReplyHandler::no_target}, // a friendship made
    {117, decoded<http_rtype_117>, ReplyHandler::a_caller},
    {118, decoded<take_relation>, ReplyHandler::no_target},     // a friend request removed
    {119, decoded<take_relation>, ReplyHandler::no_target},     // deleteFriend.php
    {120, decoded<take_relation>, ReplyHandler::no_target},     // deleteFollowing.php
    {122, decoded<acknowledged_done>, ReplyHandler::no_target}, // chat/post_chat.php
    {134, decoded<http_rtype_134>, ReplyHandler::no_target},
    {136, decoded<http_rtype_136>, ReplyHandler::a_caller},
    {138, leave_unclaimed},
    {158, call_back_on_success},                           // setFavoriteGames.php
    {170, decoded<acknowledged>, ReplyHandler::no_target}, // reportPlayer.php
};

} // namespace

} // namespace wb
