/*
 * Answers the game's read requests about alliances, players, gifts, missions and rewards. A
 * handler picks its path by the reply's operation or subtype, decodes the reply with one of the
 * read functions at the end, stores what the player object must remember, and hands the answer to
 * the continuation. It then ends the reply with deliver, deliver_if or drop, which decides whether
 * a callback runs. Player data is stored before the answer is handed over, so whoever hears it
 * already sees the new state.
 */
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "player/mission_progress.hpp"
#include "server/http/dispatch.hpp"
#include "server/replies/alliance_replies.hpp"
#include "server/replies/social_replies.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"

#include <fmt/core.h>

#include <string_view>
#include <utility>

namespace wb {
namespace {

// Subtracted from the asker's depth: an asker at depth 100 gets the notice at 60.
constexpr int notice_depth_offset = 40;
constexpr Frames rewards_callback_delay{5};

// Inside a read function whose answer has a member named found, that member hides this function,
// so such code writes wb::found or reads "bFound" directly.
bool found(const Reply& reply)
{
    return reply["bFound"].flag();
}

/// The JSON text of an object whose one member is the array.
std::string wrapped(std::string_view key, const ReplyValue& array)
{
    // Doubled braces are fmt's escape for literal ones. With the key "gifts", an array [1,2]
    // becomes {"gifts":[1,2]}, and anything that is not an array becomes {"gifts":[]}. The key is
    // inserted without escaping, so it must need none.
    return fmt::format(R"({{"{}":{}}})", key, array.is_array() ? array.json() : "[]");
}

// The player's record changes only when an alliance was found, but both kinds of caller hear the
// outcome either way.
void own_alliance(Reply& reply)
{
    const OwnAllianceAnswer answer = OwnAllianceAnswer::read(reply);
    if (answer.found) scp_alliance_write_info_to_player_obj(read_alliance(answer.alliance));
    reply.hand_over(answer);
    reply.deliver();
}

// Serves four operations; AllianceListAnswer::read works out from the operation which key holds
// the items. An empty list is delivered like any other.
void take_list(Reply& reply)
{
    reply.hand_over(AllianceListAnswer::read(reply));
    reply.deliver();
}

// A continuation gets the answer even when nothing was found, while a callback runs only when the
// members were found.
void members(Reply& reply)
{
    const AllianceMembersAnswer answer = AllianceMembersAnswer::read(reply);
    reply.hand_over(answer);
    reply.deliver_if(answer.found);
}

void one_alliance(Reply& reply)
{
    if (!found(reply)) return reply.drop();
    // Found but without an alliance is a case of its own: the server's message explains why, so it
    // is shown to the asker before the reply is dropped. A reply that is not found is dropped
    // without a word.
    if (!reply["alliance"].present()) {
        if (const Object* const asker = reply.caller())
            show_info_dialog("Invitations", reply["sMessage"].text(), asker->elements_layer());
        return reply.drop();
    }
    reply.hand_over(AllianceAnswer::read(reply));
    reply.deliver();
}

// Shares DonationAnswer with the donation itself. Its donated flag needs the subtype "donate", so
// a status reply is of use for its quotas.
void donation_status(Reply& reply)
{
    if (!found(reply)) return reply.drop();
    reply.hand_over(DonationAnswer::read(reply));
    reply.deliver();
}

void alliance_missions(Reply& reply)
{
    // A list that is not found still answers: the missions window waits for both of its lists.
    const AllianceMissionsAnswer answer = AllianceMissionsAnswer::read(reply);
    if (answer.found && exists<_player>()) {
        const ReplyValue missions = reply["alliance_missions"];
        // The player keeps the list as the server sent it, expired missions included, whereas the
        // answer has them removed. The array check matters because wrapped would turn anything
        // else into an empty list and wipe the stored one.
        if (missions.is_array()) the<_player>().json_alliance_missions = wrapped("missions", missions);
        // Must follow the assignment above, so that the progress held back is sent once the new
        // list is in place.
        resend_held_mission_progress();
    }
    reply.hand_over(answer);
    reply.deliver();
}

void leaderboard(Reply& reply)
{
    reply.hand_over(MissionLeaderboardAnswer::read(reply));
    reply.deliver();
}

// The continuation hears even that the member was not found. The reply is then dropped, so this
// read is of no use to a callback.
void one_member(Reply& reply)
{
    reply.hand_over(AllianceMemberAnswer::read(reply));
    reply.drop();
}

/// The reads of the alliance families.
void http_rtype_56(Reply& reply)
{
    // Operations are matched exactly, and one that is not listed is dropped at the end. A new list
    // operation needs a line here and also a key in AllianceListAnswer::read, or it answers with
    // no items.
    const std::string operation = reply.operation();
    if (operation == "alliance/mine") return own_alliance(reply);
    if (operation == "alliance/search") return take_list(reply);
    if (operation == "alliance/members") return members(reply);
    if (operation == "alliance/get") return one_alliance(reply);
    if (operation == "alliance/user_feed") return take_list(reply);
    if (operation == "alliance/donate_status") return donation_status(reply);
    if (operation == "alliance_join/list" || operation == "alliance_chat/list") return take_list(reply);
    if (operation == "alliance_mission/list") return alliance_missions(reply);
    if (operation == "alliance_mission/leaderboard" || operation == "mission/leaderboard") return leaderboard(reply);
    if (operation == "alliance_member/get") return one_member(reply);
    reply.drop();
}

/// The search for players. When nobody is found the learner is told, and a callback runs with `bDone` -1; a
/// continuation hears that nobody was found.
void http_rtype_57(Reply& reply)
{
    const UserSearchAnswer answer = UserSearchAnswer::read(reply);
    // Decided by the text of ids under "users", not by the details, which are read only when that
    // text is not empty.
    const bool nobody = answer.searched_users_ids.empty();
    // Told before the caller hears, while the reply still knows who asked.
    if (nobody) {
        if (const Object* const asker = reply.caller())
            show_info_dialog(localizedString("notification"), localizedString("no_such_user"),
                             asker->depth - notice_depth_offset);
    }
    reply.hand_over(answer);
    if (!nobody) reply.deliver();
}

/// Gifts: the list, the time until the next may be sent, and one accepted.
void http_rtype_58(Reply& reply)
{
    const GiftsAnswer answer = GiftsAnswer::read(reply);
    // Only an acceptance passes its verdict on to the callback's bDone, and it must do so before
    // deliver runs the callback. For the other subtypes the verdict is in the answer alone.
    if (reply["subtype"].text() == "accept") reply.set_done(answer.bDone);
    reply.hand_over(answer);
    reply.deliver();
}

/// The learner's own missions.
void http_rtype_60(Reply& reply)
{
    // A reply that is not found leaves the player's stored missions untouched, while a found one
    // without an array stores an empty list.
    if (!found(reply) || reply.operation() != "user_mission/list") return reply.drop();
    const UserMissionsAnswer answer = UserMissionsAnswer::read(reply);
    if (exists<_player>()) the<_player>().json_user_missions = answer.json_user_missions;
    reply.hand_over(answer);
    reply.deliver();
}

/// The rewards of finished missions. A callback hears them a few frames later; a continuation at once.
void http_rtype_61(Reply& reply)
{
    if (!found(reply) || reply.operation() != "mission_rewards/list") return reply.drop();
    const MissionRewardsAnswer answer = MissionRewardsAnswer::read(reply);
    // The rewards and their flag are set together, and well before the callback's event, which
    // comes five frames later.
    if (_player* const player = first<_player>().get()) {
        player->json_user_rewards = answer.json_user_rewards;
        player->rewards_callback = true;
    }
    reply.fill<Object>([&](auto& to) { to.event_after(rewards_callback_delay, reply.callback.event); });
    reply.hand_over(answer);
    // The callback's event is already scheduled above, so the reply is dropped; deliver would run
    // the callback a second time.
    reply.drop();
}

// Each of them is heard through callbacks and continuations alike; what they change for every caller changes only
// while one waits.
const ReplyHandlers registered{
    {56, http_rtype_56, ReplyHandler::a_caller}, {57, http_rtype_57, ReplyHandler::a_caller},
    {58, http_rtype_58, ReplyHandler::a_caller}, {60, http_rtype_60, ReplyHandler::a_caller},
    {61, http_rtype_61, ReplyHandler::a_caller},
};

} // namespace

AllianceListAnswer AllianceListAnswer::read(const Reply& reply)
{
    // Pairs each operation with the key its items come under, so a reply to "alliance/user_feed"
    // is read from "feed". An operation that is not in the table gives an empty answer.
    static constexpr std::pair<std::string_view, std::string_view> keys[] = {{"alliance/search", "alliances"},
                                                                             {"alliance/user_feed", "feed"},
                                                                             {"alliance_join/list", "alliance_joins"},
                                                                             {"alliance_chat/list", "alliance_chats"}};
    const std::string operation = reply.operation();
    for (const auto& [asked, key] : keys)
        if (operation == asked) return {.items = reply[key].items()};
    return {};
}

// Found takes both the server's flag and a real object, so own_alliance never passes anything else
// to read_alliance.
OwnAllianceAnswer OwnAllianceAnswer::read(const Reply& reply)
{
    OwnAllianceAnswer answer{.found = reply["bFound"].flag() && reply["alliance"].is_object()};
    if (answer.found) answer.alliance = reply["alliance"];
    return answer;
}

// Makes no check of its own; one_alliance has already made sure that the alliance is present.
AllianceAnswer AllianceAnswer::read(const Reply& reply)
{
    return {.alliance = reply["alliance"]};
}

AllianceMemberAnswer AllianceMemberAnswer::read(const Reply& reply)
{
    AllianceMemberAnswer answer{.found = wb::found(reply)};
    if (answer.found) answer.member = reply["member"];
    return answer;
}

AllianceMembersAnswer AllianceMembersAnswer::read(const Reply& reply)
{
    AllianceMembersAnswer answer{.found = reply["bFound"].flag()};
    if (answer.found) answer.members = reply["members"].items();
    return answer;
}

UserSearchAnswer UserSearchAnswer::read(const Reply& reply)
{
    UserSearchAnswer answer{.searched_users_ids = reply["users"].text()};
    if (!answer.searched_users_ids.empty()) answer.searched_users = reply["users_detail"];
    return answer;
}

AllianceMissionsAnswer AllianceMissionsAnswer::read(const Reply& reply)
{
    AllianceMissionsAnswer answer{.found = reply["bFound"].flag()};
    if (!answer.found) return answer;
    answer.missions = reply["alliance_missions"].items();
    // Drops expired missions and entries that are not objects. Of three entries, one with
    // is_expired 0, one with is_expired 1 and a bare string, only the first is left.
    std::erase_if(answer.missions,
                  [](const ReplyValue& entry) { return !entry.is_object() || entry["is_expired"].number() != 0; });
    return answer;
}

UserMissionsAnswer UserMissionsAnswer::read(const Reply& reply)
{
    return {.json_user_missions = wrapped("missions", reply["user_missions"])};
}

MissionRewardsAnswer MissionRewardsAnswer::read(const Reply& reply)
{
    return {.json_user_rewards = wrapped("rewards", reply["mission_rewards"])};
}

// Without a leaderboard the answer keeps its default, and the handler still delivers it, so the
// caller is not left waiting.
MissionLeaderboardAnswer MissionLeaderboardAnswer::read(const Reply& reply)
{
    if (!found(reply) || !reply["leaderboard"].present()) return {};
    return {.json_leaderboard = reply["leaderboard"].json()};
}

GiftsAnswer GiftsAnswer::read(const Reply& reply)
{
    const std::string subtype = reply["subtype"].text();
    GiftsAnswer answer{.bDone = reply["bDone"].integer()};
    // Either flag is enough to go on, because an acceptance reports bDone and the reads report
    // bFound. With neither, the answer holds only bDone.
    if (!found(reply) && !reply["bDone"].flag()) return answer;
    if (subtype == "list") answer.json_social_gifts = wrapped("gifts", reply["social_gifts"]);
    if (subtype == "timeleft") answer.json_gift_timeleft = reply["timeleft"].json();
    return answer;
}

// The quotas are filled in whatever the verdict, so a refused donation still carries what the
// server said of them.
DonationAnswer DonationAnswer::read(const Reply& reply)
{
    return {.donated = reply["subtype"].text() == "donate" && reply["bDone"].flag(),
            .message = reply["sMessage"].text_or_undefined(),
            .quota_left = reply["quota_left"],
            .quota_decay = reply["quota_decay"]};
}

} // namespace wb
