/*
 * Handles the server's verdicts on things the player changed: alliances, memberships, invitations,
 * donations, gifts and mission rewards. A handler first applies side effects, such as updating the
 * player, telling listeners or showing a dialog, and then hands a decoded answer to the
 * continuation. Where it also calls deliver, the callback comes last. The read functions at the
 * end do the decoding, and mostly fill in the payload only when the server agreed.
 */
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/listeners.hpp"
#include "server/http/dispatch.hpp"
#include "server/replies/alliance_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"

namespace wb {
namespace {

// Subtracted from the asker's depth to place a dialog: an asker at depth 100 gets its dialog at
// 95.
constexpr int dialog_depth_offset = 5;

/// The alliance that an invitation's yes led into: the player is a member of it at once.
void take_invitation(const Reply& reply)
{
    const ReplyValue alliance = reply["member"]["alliance"];
    // Every successful "alliance_invitation/" operation comes through here, so the presence of the
    // alliance is what tells that the player joined one.
    if (!alliance.present()) return;
    if (exists<_player>()) the<_player>().alliance.alliance_id = alliance["alliance_id"].integer64();
}

} // namespace

// Swaps in the whole new entry for each mission with the same id. Nothing is merged, so fields
// that the update lacks are gone afterwards, and an unknown id is not appended. With missions 7
// and 9, an update for 9 replaces the second and returns true; one for 12 changes nothing and
// returns false.
bool replace_mission(std::vector<ReplyValue>& missions, const ReplyValue& updated)
{
    bool replaced = false;
    for (ReplyValue& mission : missions) {
        if (mission["alliance_mission_id"].integer64() != updated["alliance_mission_id"].integer64()) continue;
        mission = updated;
        replaced = true;
    }
    return replaced;
}

namespace {

void show_mission_progress(const ReplyValue& updated)
{
    // Listeners compare and copy entries by their fields, so anything but an object is kept from
    // them.
    if (!updated.is_object()) return;
    tell_listeners<AllianceMissionListener>([&](AllianceMissionListener& list) { list.on_mission_changed(updated); });
}

/// The changes of the alliance families. The callback runs whatever the verdict.
void http_rtype_159(Reply& reply)
{
    const std::string operation = reply.operation();
    const bool done = reply["bDone"].flag();
    // An invitation is the one case that acts on both verdicts, so it is tested before the
    // branches that require done.
    if (operation == "alliance/invite")
        Analytics_SendEvent(done ? "AllianceScreenMemberInviteSuccess" : "AllianceScreenMemberInviteFailed");
    else if (done && operation.starts_with("alliance_invitation/"))
        take_invitation(reply);
    else if (done && operation == "alliance_mission/update")
        show_mission_progress(reply["payload_object"]["alliance_mission"]);
    // A donation answers with the quota that is left; every other change with its verdict.
    if (operation == "alliance/donate")
        reply.hand_over(DonationAnswer::read(reply));
    else
        reply.hand_over(AllianceChangeAnswer::read(reply));
    reply.deliver();
}

/// A gift was sent. A callback is left to run with `bDone` -1.
void http_rtype_160(Reply& reply)
{
    if (reply["subtype"].text() != "send") return;
    reply.hand_over(GiftSendAnswer::read(reply));
}

/// Mission rewards were claimed or cleared; the learner is told what the server says of a clearing.
void http_rtype_162(Reply& reply)
{
    if (reply.operation() == "mission_rewards/clear") {
        // The dialog is placed relative to the asker, so without one it is skipped, while the
        // answer still goes out. It is shown for a refused clearing too, since bDone is not
        // consulted.
        if (const Object* const asker = reply.caller())
            show_info_dialog(localizedString("notification"), reply["sMessage"].text(),
                             asker->depth - dialog_depth_offset);
    }
    reply.hand_over(RewardClaimAnswer::read(reply));
    reply.deliver();
}

const ReplyHandlers registered{
    {159, http_rtype_159, ReplyHandler::a_caller},
    {160, http_rtype_160, ReplyHandler::a_caller},
    {161, call_back}, // Progress in one of the learner's own missions.
    {162, http_rtype_162, ReplyHandler::a_caller},
};

} // namespace

// Decodes by operation, since each one puts its result under a different key. A refusal carries
// only the verdict and the message.
AllianceChangeAnswer AllianceChangeAnswer::read(const Reply& reply)
{
    const std::string operation = reply.operation();
    AllianceChangeAnswer answer{.success = reply["bDone"].flag(), .message = reply["sMessage"].text_or_undefined()};
    const bool answers_a_request =
        operation.starts_with("alliance_join/") || operation.starts_with("alliance_invitation/");
    // Replaces the text_or_undefined() reading above for joins and invitations, which take the
    // plain text() instead.
    if (answers_a_request) answer.message = reply["sMessage"].text();
    if (!answer.success) return answer;

    if (operation == "alliance/create" || operation == "alliance/update") {
        answer.alliance_data_obj = reply["alliance"];
    } else if (operation == "alliance/join") {
        // Joining has two good outcomes: an "alliance_member" means the player is in at once,
        // otherwise an "alliance_request" is pending. The alliance is nested under whichever key
        // applies.
        const bool is_member = reply["alliance_member"].present();
        answer.join_success = is_member ? joined : join_requested;
        answer.alliance_data_obj = reply[is_member ? "alliance_member" : "alliance_request"]["alliance"];
    } else if (operation == "alliance_member/upgrade_admin" || operation == "alliance_member/downgrade_admin") {
        answer.updated_alliance_member_map = reply["alliance_member"];
    } else if (operation.starts_with("alliance_invitation/")) {
        const ReplyValue invited_to = reply["member"]["alliance"];
        if (invited_to.present()) answer.alliance_data_obj = invited_to;
    }
    return answer;
}

GiftSendAnswer GiftSendAnswer::read(const Reply& reply)
{
    GiftSendAnswer answer{.sent = reply["bDone"].flag(), .message = reply["sMessage"].text_or_undefined()};
    if (answer.sent) answer.social_gift = reply["social_gift"];
    return answer;
}

// The rewards are kept as JSON text, not as a ReplyValue, and only when the claim succeeded.
RewardClaimAnswer RewardClaimAnswer::read(const Reply& reply)
{
    RewardClaimAnswer answer{.claimed = reply["bDone"].flag(), .message = reply["sMessage"].text_or_undefined()};
    if (answer.claimed) answer.json_rewards = reply["mission_rewards"].json();
    return answer;
}

} // namespace wb
