#pragma once

#include "runtime/values.hpp"
#include "server/replies/common_replies.hpp"

#include <string>
#include <vector>

namespace wb {

struct Reply;

/// A learner's friends, followers and visits, as the login and "getSocialStats.php", "getFollowing.php",
/// "getFollowers.php", "getFriends.php" and "getFriendRequests.php" bring them; the player keeps them. The lists are
/// kept as the server sends them.
struct PlayerSocial {
    int iTotalLike = 0;
    int iVisitor = 0;
    int iVisits = 0; ///< Only the save knows it.
    int iFollowing = 0;
    int iFollower = 0;
    int iFriends = 0;
    int iFriendRequestsPending = 0;
    std::string dVisitors; ///< Entries joined by ",", each an id, "-" and more.
    std::string dVisited;
    std::string dFollowing; ///< JSON: {"default": [ids]}, as are the next two.
    std::string dFollowers;
    std::string dFriends;
    std::string dReqs; ///< "[1,2,3]".
};

/// "getSocialStats.php".
struct SocialStatsAnswer {
    int iVisitor = 0;
    int iFollowing = 0;
    int iFollower = 0;
    int iFriends = 0;
    std::string dVisitors;
    std::string dVisited;

    static SocialStatsAnswer read(const Reply& reply);
    void copy_to(PlayerSocial& to) const;
};

/// "getFriends.php".
struct FriendsAnswer {
    int iFriends = 0;
    std::string dFriends;

    static FriendsAnswer read(const Reply& reply);
    void copy_to(PlayerSocial& to) const;
};

/// "getFollowing.php".
struct FollowingAnswer {
    int iFollowing = 0;
    std::string dFollowing;

    static FollowingAnswer read(const Reply& reply);
    void copy_to(PlayerSocial& to) const;
};

/// "getFollowers.php". A count below zero counts as none.
struct FollowersAnswer {
    int iFollower = 0;
    std::string dFollowers;

    static FollowersAnswer read(const Reply& reply);
    void copy_to(PlayerSocial& to) const;
};

/// "getFriendRequests.php": the requests that wait for the learner's answer.
struct FriendRequestsAnswer {
    int iFriendRequestsPending = 0;
    std::string dReqs; ///< "[1,2,3]".

    static FriendRequestsAnswer read(const Reply& reply);
    void copy_to(PlayerSocial& to) const;
};

/// "getFindCities.php" and "getRandomCities.php": towns, as ids joined by ",".
struct CitiesAnswer {
    int iCount = 0;
    std::string dList;

    static CitiesAnswer read(const Reply& reply);
};

/// "getNewVisitor.php": a text, which some servers wrap in an array.
struct NewVisitorsAnswer {
    std::string visitor_list;

    static NewVisitorsAnswer read(const Reply& reply);
};

/// "getFriendCode.php". The code is "undefined" when the reply has none.
struct FriendCodeAnswer {
    std::string s_friend_code;
    std::string fc_share_link;
    bool has_code = false; ///< Whether the reply had a code at all.

    static FriendCodeAnswer read(const Reply& reply);

    /// Into the player's fields.
    void copy_to(auto& to) const { to.s_friend_code = s_friend_code; }
};

/// "checkFriendCode.php".
struct FriendCodeCheckAnswer {
    ReplyValue s_friend_detail; ///< The code's owner: "User_ID", "Chat_Name" and more.
    std::string s_req_status;   ///< "User Found" when the code has an owner.
    bool is_already_rewarded = false;

    static FriendCodeCheckAnswer read(const Reply& reply);
};

/// Who follows or befriends whom after "setFollowing.php", "deleteFollowing.php", "deleteFriend.php", a friendship
/// made or a friend request removed. P is the player's side, O the other's; a reply has only the lists it changed.
struct RelationAnswer {
    UserId iUser = 0;
    UserId iOther = 0;
    int iCountP = 0;
    int iCountO = 0;
    std::string dFollowingP;
    std::string dFollowedO;
    std::string dFriendsP;
    std::string dFriendsO;
    std::int64_t remove_key = 0; ///< The friend request removed.
    bool success = false;        ///< An ended friendship's "bDone", or a removed friend request's "done".
    std::string message;         ///< Its "sMessage"; "undefined" without one.

    static RelationAnswer read(const Reply& reply);
};

/// "setFriendRequest.php".
struct FriendRequestAnswer {
    std::int64_t add_key = 0;
    int add_success = 0;
    std::string add_message;
    double time_left = 0; ///< After a refusal, minutes until the learner may ask again.
    ReplyValue instant_reward;

    static FriendRequestAnswer read(const Reply& reply);
};

/// The game-data search for players. When nobody is found the learner is told, and `searched_users_ids` is "".
struct UserSearchAnswer {
    std::string searched_users_ids; ///< Joined by ",".
    ReplyValue searched_users;

    static UserSearchAnswer read(const Reply& reply);
};

/// "chat/get_chat_new.php": the world's chat.
struct ChatAnswer {
    int iChatArCount = 0;
    std::string jArChat; ///< JSON: {"default": [rows]}.

    static ChatAnswer read(const Reply& reply);
};

/// "getCityLeaderboard.php".
struct CityLeaderboardAnswer {
    std::string listType;
    std::string pointType; ///< "cash" when the points are money.
    std::string sMessage;
    std::vector<LeaderboardRow> Leaderboard;
    int bDone = 0; ///< 1 when the board came.

    static CityLeaderboardAnswer read(const Reply& reply);
};

/// "getFavoriteGames.php": a player's favourite games, when the server has them.
struct FavoriteGamesAnswer {
    bool found = false; ///< Its "bDone" is set.
    std::vector<int> favorite_games_list;

    static FavoriteGamesAnswer read(const Reply& reply);
};

/// "getUserOnline.php".
struct UserOnlineReply {
    bool is_offline = false;
};

} // namespace wb
