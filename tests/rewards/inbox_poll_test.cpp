/*
 * Follows inbox messages from the local server through a poll to what the player meets:
 * notifications, alliance dialogs, a chat ban, a payment or the end of the login. Tests write
 * rows, wait until a poll has passed and read the game's state, the row's status or the number of
 * requests made. In a row, brought says whether it was delivered and status whether it was dealt
 * with. Setting brought back to 0 makes a later poll deliver the same message again.
 */
#include "data/localisation/localisation.hpp"
#include "local_server/database.hpp"
#include "local_server/handlers/inbox.hpp"
#include "player/_player.hpp"
#include "rewards/inbox/_ping.hpp"
#include "rewards/rewards.hpp"
#include "screens/social/chat_state.hpp"
#include "support/learner.hpp"
#include "support/minigame.hpp"
#include "support/notifications.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace wb {
namespace {

constexpr Seconds poll_interval = 31s;

class InboxPoll : public OnlineTownTest {
protected:
    UserId me() const { return the<_player>().iUID; }

    std::string post(int type, const std::string& content, const Json& detail = Json::object())
    {
        return std::to_string(local::post_inbox_message(server.db(), me(), type, content, detail));
    }

    int status_of(const std::string& id)
    {
        return server.db().value("SELECT status FROM inbox WHERE id = ?", {std::stoll(id)}, -1);
    }
};

// All the messages arrive in one poll, so this also shows that no kind keeps another from being
// handled.
TEST_F(InboxPoll, EachKindOfMessageBecomesWhatItSays)
{
    const std::string accepted = post(1, "1-9-0");
    const std::string rewarded = post(1, "1-9-1");
    const std::string like = post(3, "a-4-1");
    const std::string reward = post(5, "cash-100");
    const std::string challenge = post(7, "");
    const std::string observer = post(8, "x");
    const std::string reset = post(4, "1");
    const std::string event = post(2, "", {{"Status", "present"}, {"title", "Spring Fair"}});
    const std::string invitation = post(9, "invite-31-12-40-request");
    const std::string gift = post(10, "77-social-cash-10-x-y");
    local::add_to_poll_count(server.db(), me(), "new_visitor", 3);

    drive.wait(poll_interval);
    // Several keys end in the message's id, but not all: the like adds the 4 from "a-4-1", the
    // gift takes its 77 from its content, and newvisitor3 has its 3 from the poll count and comes
    // from no message.
    for (const std::string& key :
         {"friendreqaccepted" + accepted, "friendcodereward" + rewarded, "newlike-" + like + "-4",
          "cashreward" + reward, "mgchallenge" + challenge, "veskaro" + observer, "newevent" + event,
          std::string("alliance_invi"), std::string("giftreward77"), std::string("newvisitor3")})
        EXPECT_TRUE(is_notification_available(key)) << key;
    drive.shot("inbox_notifications.png");
    EXPECT_THAT(the<_player>().alliance_notifications, testing::ElementsAre(invitation + "|invite-31-12-40-request"));
    // The poll itself marks these three as dealt with, by status 2.
    for (const std::string& handled : {reward, reset, gift}) EXPECT_EQ(status_of(handled), 2) << handled;
    EXPECT_EQ(status_of(like), 0) << "the like is not the poll's to mark";
    // Of the ten messages only the event has its detail fetched, hence one request.
    EXPECT_EQ(requests_to("getMessageDetail.php"), 1);
    EXPECT_EQ(requests_to("getPlayerData.php") > 0, true);
}

TEST_F(InboxPoll, AllianceNewsOfOnePollIsShownOneDialogAfterTheOtherInItsOrder)
{
    post(9, "join-31-12-40-accept");
    post(9, "member-31-12-40-upgraded");
    drive.wait(poll_interval);
    for (const char* key : {"alliance_joined", "alliance_upgraded"}) {
        drive.wait(1s);
        const auto dialogs = Target::all<gui_alliance_info_dialog>().instances();
        // Exactly one dialog may be open although both messages came together; the second waits
        // for the first to be answered. As an ASSERT it also guards front() below.
        ASSERT_EQ(dialogs.size(), 1u) << key;
        EXPECT_EQ(static_cast<gui_alliance_info_dialog*>(dialogs.front())->text, localizedString(key));
        drive.tap_text(localizedString("ok"));
        drive.wait(1s);
    }
    EXPECT_FALSE(exists<gui_alliance_info_dialog>());
}

TEST_F(InboxPoll, TheServersChatBanReachesTheChatBox)
{
    const std::int64_t ends = unix_time() + 7200;
    // Replaces a single reply of the poll, so the next poll gets the server's usual one, which has
    // no chat_ban. The doubled braces are how fmt writes one brace.
    server.misbehave("getPing.php", {.reply = fmt::format(R"({{"rtype": 133, "messages": "", "chat_ban": )"
                                                          R"({{"is_banned": 1, "timestamp_end": {}}}}})",
                                                          ends),
                                     .times = 1});
    drive.wait(poll_interval);
    // A reference, so the check after the second poll reads the state as it is then.
    const ChatBan& ban = the<_player>().feature_state<ChatBan>();
    EXPECT_TRUE(ban.b_chat_ban);
    EXPECT_EQ(ban.i_chatban_ends, ends);

    drive.wait(poll_interval);
    EXPECT_TRUE(ban.b_chat_ban) << "a reply without the object changes nothing";
}

TEST_F(InboxPoll, AServerRewardIsPaidByItsTapOnce)
{
    const std::string reward = post(5, "cash-100");
    drive.wait(poll_interval);
    // Read after the poll and before the tap: cash paid by the poll itself would already be
    // included, and the check for 100 more would fail.
    const double cash = the<_player>().iCash;
    tap_notification(drive, "cashreward" + reward);
    // Gives a further poll the chance to pay or announce the reward a second time.
    drive.wait(poll_interval);
    EXPECT_EQ(the<_player>().iCash, cash + 100);
    EXPECT_FALSE(is_notification_available("cashreward" + reward)) << "a later poll brings nothing again";
}

TEST_F(InboxPoll, AnEventThatEndedReplacesItsAnnouncement)
{
    const std::string event = post(2, "", {{"Status", "present"}});
    drive.wait(poll_interval);
    EXPECT_TRUE(is_notification_available("newevent" + event));

    // Has the same row delivered again, now with the status of an event that is over. The id stays
    // the same, so the new key replaces the one with the same number.
    server.db().run("UPDATE inbox SET brought = 0, detail = ? WHERE id = ?", {R"({"Status": "post"})", event});
    drive.wait(poll_interval);
    EXPECT_FALSE(is_notification_available("newevent" + event));
    EXPECT_TRUE(is_notification_available("eventend" + event));
}

TEST_F(InboxPoll, AnEventTheServerCannotDescribeIsSkippedFromThenOn)
{
    const std::string unknown = post(2, "");
    const std::string garbled = post(2, "");
    server.db().run("UPDATE inbox SET detail = NULL WHERE id = ?", {std::stoll(unknown)});
    server.db().run("UPDATE inbox SET detail = 'no json' WHERE id = ?", {std::stoll(garbled)});
    drive.wait(poll_interval);
    // Only the message without any detail is remembered as an error. The one with unreadable
    // detail is not, which is why it is asked for again.
    EXPECT_EQ(the<_ping>().error_message_id, std::vector<std::string>{unknown});
    EXPECT_TRUE(the<_ping>().event_stat.empty()) << "a detail that is no JSON stores no status";

    server.db().run("UPDATE inbox SET brought = 0");
    drive.wait(poll_interval);
    // Two requests in the first poll and one in the second: 2 + 1 = 3.
    EXPECT_EQ(requests_to("getMessageDetail.php"), 3) << "only the garbled one is asked for again";
}

TEST_F(InboxPoll, ALoginOnAnotherDeviceEndsThisOne)
{
    const std::string reward = post(5, "cash-100");
    // The new token replaces the one this device holds, so its next poll is turned away before the
    // reward is handled.
    server.issue_token(me()); // as the login of another device does

    drive.until<p_gui_user_confirm>(poll_interval);
    drive.wait(1s);
    EXPECT_TRUE(drive.shows("another device"));
    EXPECT_EQ(status_of(reward), 0) << "the inbox of a replaced login is not read";
    drive.key(Key::back);
    reach_profiles(drive);
}

TEST_F(InboxPoll, AllianceNewsThatComesDuringAGameWaitsUntilSheLeavesIt)
{
    place_learner(drive);
    open_selection(drive);
    open_minigame(drive, 1);
    // Set to 0 so that the promotion to 1 can be seen while the round is still being played. Only
    // the dialog has to wait, not the change itself.
    the<_player>().member_rank = 0;
    post(9, "member-31-12-40-upgraded");
    drive.wait(poll_interval);
    EXPECT_FALSE(exists<gui_alliance_info_dialog>()) << "no dialog over the round";
    EXPECT_EQ(the<_player>().member_rank, 1) << "the news itself is taken at once";

    quit_minigame(drive);
    drive.until<gui_alliance_info_dialog>();
    drive.wait(1s);
    drive.shot("inbox_alliance_news_after_a_game.png");
    EXPECT_TRUE(drive.shows(localizedString("alliance_upgraded")));
    drive.tap_text(localizedString("ok"));
    drive.gone<gui_alliance_info_dialog>();
    // Leaves time for a second dialog to appear, in case the waiting news was not removed when it
    // was shown.
    drive.wait(2s);
    EXPECT_FALSE(exists<gui_alliance_info_dialog>()) << "once";
}

} // namespace
} // namespace wb
