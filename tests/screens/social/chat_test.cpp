/*
 * Plays the chat from end to end with one or two simulated devices against a local server:
 * sending, polling, refusals, lost connections, reports and invitations. The fixture's helpers
 * build on each other: start gives a learner a town and a full account, open_chat opens the
 * window, and say and messages work on that open window. The global lookups such as
 * the<gui_chat_screen>() answer for one device at a time, so the helpers call drive.game() first
 * to select theirs. Outcomes are read from the screen, the server's request counts and its
 * database.
 */
#include "screens/social/chat/gui_chat_controller.hpp"
#include "screens/social/chat/gui_chat_screen.hpp"
#include "screens/social/chat/gui_report.hpp"
#include "screens/social/friends/gui_social_b.hpp"
#include "screens/social/friends/popup_screen.hpp"

#include "local_server/database.hpp"
#include "local_server/loopback_server.hpp"
#include "player/_player.hpp"
#include "rewards/rewards.hpp"
#include "screens/social/chat_state.hpp"
#include "support/learner.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/btn_checkbox.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/text_input/p_btn_text_box.hpp"

#include <gtest/gtest.h>

namespace wb {
namespace {

/// Leo and Mia, each on a device of her own, both with accounts of their own.
class Chat : public OnlineTest {
protected:
    // Learners who share a test need different values of later, here 60 and 120 seconds, or their
    // guest addresses would be made from the same time. The skip must therefore come before the
    // town is started. The id returned is the learner's key in the server's tables.
    UserId start(Driver& drive, const std::string& mayor, const std::string& town, Seconds later)
    {
        drive.game();
        drive.skip_time(later); // A guest's address is made from the time.
        start_in_town(drive, {.mayor = mayor, .town = town});
        // As a registration leaves her: the chat is for players with accounts of their own.
        const UserId id = the<_player>().iUID;
        // The server's row and the running game's player are separate records, so both have to be
        // changed for the two sides to agree.
        server.db().run("UPDATE players SET is_guest = 0 WHERE id = ?", {id});
        the<_player>().account_type = "email";
        drive.wait(2s);
        return id;
    }

    void open_chat(Driver& drive)
    {
        drive.game();
        drive.until<btn_social_control>();
        drive.wait(1s);
        drive.tap<btn_social_control>();
        // Waits for the text box as well as the window, because the callers go on to tap the box.
        drive.until([] { return exists<gui_chat_screen>() && the<gui_chat_screen>().box; }, "the chat");
        drive.wait(1.5s);
    }

    // Sends a message and waits until the list is longer than before, so it also works in a chat
    // that already has entries. A message that is refused adds no entry and would leave this
    // waiting, which is why the tests of refusals type and tap for themselves.
    void say(Driver& drive, const std::string& words)
    {
        drive.game();
        const int before = static_cast<int>(the<gui_chat_screen>().chat_entries.size());
        drive.tap(Ref<>(the<gui_chat_screen>().box));
        drive.wait(0.3s);
        drive.type(words);
        drive.key(Key::enter);
        drive.tap(Ref<>(the<gui_chat_screen>().send_button));
        drive.until([before] { return std::ssize(the<gui_chat_screen>().chat_entries) > before; }, "the message");
        drive.wait(1s);
    }

    // Returns the row texts as they are stored, with a line break still written as '#'.
    std::vector<std::string> messages(Driver& drive)
    {
        drive.game();
        std::vector<std::string> texts;
        for (const auto& entry : the<gui_chat_screen>().chat_entries) texts.push_back(entry->row.text);
        return texts;
    }
};

TEST_F(Chat, TwoLearnersSeeEachOthersMessagesOnceAndInOrder)
{
    Driver leo{online()};
    Driver mia{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    start(mia, "Mia", "Sun Town", 120s);

    open_chat(leo);
    leo.shot("chat_empty.png");
    say(leo, "Hello Mia I built a big park today");
    EXPECT_EQ(messages(leo), std::vector<std::string>{"Hello Mia I built a big park#today"})
        << "a long line breaks once, at the blank nearest its 32nd letter";

    open_chat(mia);
    EXPECT_EQ(messages(mia), std::vector<std::string>{"Hello Mia I built a big park#today"});
    say(mia, "Cool! Mine has a zoo");
    mia.wait(21s); // Two more polls bring the same rows again.
    EXPECT_EQ(messages(mia), (std::vector<std::string>{"Hello Mia I built a big park#today", "Cool! Mine has a zoo"}));
    mia.shot("chat_two.png");

    // Nothing is done on Leo's device but waiting: Mia's reply has to arrive by a poll, and 11
    // seconds are enough for one.
    leo.wait(11s);
    EXPECT_EQ(messages(leo), (std::vector<std::string>{"Hello Mia I built a big park#today", "Cool! Mine has a zoo"}));
    leo.shot("chat_reply.png");

    // A link never goes out, on either side.
    leo.tap(Ref<>(the<gui_chat_screen>().box));
    leo.wait(0.3s);
    leo.type("see www.example.com");
    leo.key(Key::enter);
    leo.tap(Ref<>(the<gui_chat_screen>().send_button));
    leo.until<p_gui_user_confirm>();
    leo.wait(1s);
    EXPECT_TRUE(leo.shows("For your safety, do not share links, addresses or phone numbers."));
    // The two posts are Leo's greeting and Mia's reply, so the link was stopped on the device
    // before any request was made.
    EXPECT_EQ(requests_to("chat/post_chat.php"), 2);
}

// A child who types and taps the arrow, with the keyboard still up, sends with that one tap.
TEST_F(Chat, TheFirstTapOnTheArrowSendsWhatIsBeingTyped)
{
    Driver leo{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    open_chat(leo);
    leo.tap(Ref<>(the<gui_chat_screen>().box));
    leo.wait(0.3s);
    leo.type("Hello from the park");
    leo.wait(0.3s);
    // No Enter comes before this tap, unlike in say, so the box is still being edited. The one tap
    // has to both take over the text and send it.
    leo.tap(Ref<>(the<gui_chat_screen>().send_button));
    leo.until([] { return !the<gui_chat_screen>().chat_entries.empty(); }, "the message", 10s);
    EXPECT_EQ(messages(leo), std::vector<std::string>{"Hello from the park"});
    // Counts requests as well as entries, since a second post need not show in the list at once.
    EXPECT_EQ(requests_to("chat/post_chat.php"), 1);
}

// While the server is out of reach, a message is neither lost nor sent twice: it stays in the box, the child hears
// why, and it goes once when she sends it again.
TEST_F(Chat, AMessageTheServerCannotTakeStaysInTheBoxAndTheChildIsTold)
{
    Driver leo{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    open_chat(leo);
    leo.tap(Ref<>(the<gui_chat_screen>().box));
    leo.wait(0.3s);
    leo.type("Hello from the park");
    leo.key(Key::enter);
    // Taps send, expects the notice and checks that the words are still in the box, so the next
    // call can send them again without typing. The dialog must be gone before returning, so that
    // the next round waits for a new notice and not this one.
    const auto send_and_be_told = [&leo] {
        leo.tap(Ref<>(the<gui_chat_screen>().send_button));
        leo.until_text("This needs the internet. Please connect and try again.", 10s);
        EXPECT_TRUE(the<gui_chat_screen>().chat_entries.empty());
        EXPECT_EQ(the<gui_chat_screen>().box->text, "Hello from the park");
        leo.wait(1s);
        leo.tap<btn_gui_yes>();
        leo.gone<p_gui_user_confirm>();
    };
    server.misbehave("chat/post_chat.php", {.kind = local::Mischief::refuse});
    send_and_be_told();
    // The server answers again before the device goes offline, so the second failure comes from
    // the connection alone. Both failures must show the same notice.
    server.behave("chat/post_chat.php");
    leo.set_online(false);
    send_and_be_told();
    leo.set_online(true);
    leo.wait(2s);

    leo.tap(Ref<>(the<gui_chat_screen>().send_button));
    leo.until([] { return !the<gui_chat_screen>().chat_entries.empty(); }, "the message", 10s);
    // Leaves time for a poll, which would bring in a second copy if the server held one.
    leo.wait(11s);
    EXPECT_EQ(messages(leo), std::vector<std::string>{"Hello from the park"});
    // One row after three taps on send: neither failed attempt was stored.
    EXPECT_EQ(server.db().value("SELECT COUNT(*) FROM chat"), 1);
}

// Over a real socket, a message whose answer is cut off after the server has read it is sent again, as any request
// whose answer is lost, and still stands in the chat once.
TEST_F(Chat, AMessageWhoseAnswerIsCutOffStandsOnce)
{
    // Declared before the driver and so destroyed after it, which keeps the address valid for as
    // long as Leo's device exists.
    local::LoopbackServer loopback{server};
    Driver leo{{.server = loopback.url()}};
    start(leo, "Leo", "Lion Bay", 60s);
    open_chat(leo);
    // Only the first answer is lost, so the repeated request gets through. It is set after the
    // chat is open and just before the message is typed.
    server.misbehave("chat/post_chat.php", {.kind = local::Mischief::lose_reply, .times = 1});
    leo.tap(Ref<>(the<gui_chat_screen>().box));
    leo.wait(0.3s);
    leo.type("Hello from the park");
    leo.key(Key::enter);
    leo.tap(Ref<>(the<gui_chat_screen>().send_button));
    leo.until([] { return !the<gui_chat_screen>().chat_entries.empty(); }, "the message", 10s);
    leo.wait(11s);
    EXPECT_EQ(requests_to("chat/post_chat.php"), 2) << "sent again once its answer was lost";
    // Two requests but one row: the server has to recognise the repeat as the message it already
    // holds.
    EXPECT_EQ(server.db().value("SELECT COUNT(*) FROM chat"), 1);
    EXPECT_EQ(messages(leo), std::vector<std::string>{"Hello from the park"});
    EXPECT_FALSE(exists<p_gui_user_confirm>()) << "the message went, and the child is not told otherwise";
}

TEST_F(Chat, AReportedPlayerIsBarredFromTheChatAndToldWhy)
{
    // Mia's report is enough here, though her account is new; in a class it takes three accounts a day old.
    server.set("reports_for_chat_ban", "1");
    server.set("report_counts_after", "0");
    Driver leo{online()};
    Driver mia{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    start(mia, "Mia", "Sun Town", 120s);
    open_chat(leo);
    say(leo, "You are silly");

    // Mia taps Leo's face, reads his card and reports him.
    open_chat(mia);
    const auto bubble = the<gui_chat_screen>().chat_entries.front();
    // The row arrives without its sender's details, and player_data stays empty until they come.
    // The card is opened only after that, as it shows Leo's town.
    mia.until([bubble] { return bubble->player_data.has_value(); }, "Leo's name");
    mia.tap(Ref<>(bubble));
    mia.until([] { return the<gui_chat_screen>().user_selected; }, "the card");
    mia.wait(1s);
    EXPECT_TRUE(mia.shows("Lion Bay"));
    mia.shot("chat_card.png");
    // The icon buttons are of one class, so the action id is what tells the report button from the
    // rest.
    for (btn_icon_center* button : all<btn_icon_center>())
        if (button->action_id == gui_chat_screen::report_action) mia.tap(Ref<>(button->id));
    // The window can exist before its choices do, so the wait is for all four reasons.
    mia.until([] { return exists<gui_report>() && the<gui_report>().reasons.size() == 4; }, "the report");
    mia.wait(1s);
    mia.shot("chat_report.png");
    // The first choice is the one the server stores as "Unkind_words", as the check below
    // confirms.
    mia.tap(Ref<>(the<gui_report>().reasons[0]));
    mia.wait(0.5s);
    mia.tap_text("OK");
    mia.until<p_gui_user_confirm>();
    mia.wait(1s);
    EXPECT_TRUE(mia.shows("Thank you. A grown-up will look at your report."));
    mia.shot("chat_reported.png");
    EXPECT_EQ(server.db().value("SELECT reason FROM reports", {}, ""), "Unkind_words");

    // The server bars Leo; his town hears of it at its next poll and says why.
    leo.game();
    leo.until([] { return the<_player>().feature_state<ChatBan>().b_chat_ban; }, "the ban", 40s);
    EXPECT_TRUE(is_notification_available("chatbanned"));
    const int posts = requests_to("chat/post_chat.php");
    // The text is put straight into the box, without typing, and the refusal is expected when the
    // button is tapped. The number of posts was noted just before, so one that slipped out would
    // show.
    the<gui_chat_screen>().box->text = "Sorry";
    leo.tap(Ref<>(the<gui_chat_screen>().send_button));
    leo.until<p_gui_user_confirm>();
    leo.wait(1s);
    EXPECT_TRUE(leo.shows("You cannot chat just now. Hours to wait: 24"));
    leo.shot("chat_banned.png");
    EXPECT_EQ(requests_to("chat/post_chat.php"), posts) << "a banned player's message is not even sent";
}

TEST_F(Chat, AnAlliancesFounderInvitesASenderFromHerCardAndReadsTheAnswer)
{
    Driver leo{online()};
    Driver mia{online()};
    const UserId leo_id = start(leo, "Leo", "Lion Bay", 60s);
    const UserId mia_id = start(mia, "Mia", "Sun Town", 120s);
    // The alliance is written straight into the database, with Leo as its creator and as a member
    // of rank 2, so the test needs none of the screens for founding one.
    server.db().run("INSERT INTO alliances (id, name, name_key, creator_id) VALUES (7, 'Owl Club', 'owl club', ?)",
                    {leo_id});
    server.db().run("INSERT INTO alliance_members (alliance_id, user_id, rank) VALUES (7, ?, 2)", {leo_id});
    // Mia writes before Leo opens his chat, so the first entry he finds is hers.
    open_chat(mia);
    say(mia, "Hello everyone");

    leo.game();
    // The game has not been told of the rows added above, so its own player is given the same
    // alliance and rank before the chat opens.
    the<_player>().alliance.alliance_id = 7;
    the<_player>().member_rank = 2;
    open_chat(leo);
    const auto bubble = the<gui_chat_screen>().chat_entries.front();
    leo.until([bubble] { return bubble->player_data.has_value(); }, "Mia's name");
    leo.tap(Ref<>(bubble));
    leo.until([] { return the<gui_chat_screen>().user_selected; }, "the card");
    leo.wait(1s);
    leo.shot("chat_card_invite.png");
    // Gives an empty Ref when the card has no invite button. The assertion after it then ends the
    // test before anything is tapped.
    const auto invite = [] {
        for (btn_icon_center* button : all<btn_icon_center>())
            if (button->action_id == gui_chat_screen::invite_action) return Ref<>(button->id);
        return Ref<>();
    };
    ASSERT_TRUE(invite());
    leo.tap(invite());
    // A popup_screen may exist while it is closed, so its closed flag is checked too.
    leo.until([] { return exists<popup_screen>() && !the<popup_screen>().closed; }, "the answer");
    leo.wait(1s);
    EXPECT_TRUE(leo.shows("Your invitation is on its way."));
    // Counting by Mia's id shows that the invitation went to the sender of the tapped message.
    EXPECT_EQ(server.db().value("SELECT count(*) FROM alliance_invitations WHERE user_id = ?", {mia_id}, 0), 1);
}

} // namespace
} // namespace wb
