/*
 * Follows a friend's code from the text that asks about it to the cards paid for it. One learner
 * types the other's code into the window, the server checks it, and a yes sends the request and
 * the follow; the owner is paid later, through a message in his inbox that opens the same window
 * in its reward view. The helpers act on whichever game is current, so a test with two drivers
 * must switch with game() before it reads the<> for the other learner. Further tests cover a game
 * opened on top, a late answer and an unreadable message.
 */
#include "screens/social/friends/gui_friend_code.hpp"

#include "drive/virtual_device.hpp"
#include "local_server/database.hpp"
#include "minigames/framework/catalogue.hpp"
#include "player/_player.hpp"
#include "rewards/inbox/_ping.hpp"
#include "screens/social/friends/btn_person.hpp"
#include "screens/social/friends/social_lists.hpp"
#include "server/http/requests.hpp"
#include "support/cards.hpp"
#include "support/learner.hpp"
#include "support/minigame.hpp"
#include "support/notifications.hpp"
#include "support/online.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <gtest/gtest.h>

namespace wb {
namespace {

// A piece marked true holds a filled-in value, and quotes or punctuation touching the placeholder
// stay with it. In the Spanish case the full stop after the name's closing quote therefore ends up
// inside the last piece, while the spaces between pieces are dropped.
TEST(FriendCodeMessage, EachValueIsPickedOutWithItsQuotesInReadingOrder)
{
    struct Case {
        std::string text;
        std::vector<MessagePiece> pieces;
    };
    const Case cases[] = {
        {R"(Add "&&NAME&&" with the code "&&CODE&&" as a friend?)",
         {{"Add"}, {"\"Leo\"", true}, {"with the code"}, {"\"K7Q2\"", true}, {"as a friend?"}}},
        // Another language may name the code first.
        {R"(Ya usaste el código "&&CODE&&" de "&&NAME&&".)",
         {{"Ya usaste el código"}, {"\"K7Q2\"", true}, {"de"}, {"\"Leo\".", true}}},
        {"\u00ab&&NAME&&\u00bb", {{"\u00abLeo\u00bb", true}}},
        {"No placeholder here.", {{"No placeholder here."}}},
    };
    for (const Case& example : cases)
        EXPECT_EQ(code_message_pieces(example.text, "Leo", "K7Q2"), example.pieces) << example.text;
    // A name that looks like a placeholder stays a name.
    EXPECT_EQ(code_message_pieces("&&NAME&& &&CODE&&", "&&CODE&&", "X"),
              (std::vector<MessagePiece>{{"&&CODE&&", true}, {"X", true}}));
}

/// Leo gives Mia his code; Mia types it into the town's friend-code window.
class FriendCode : public OnlineTest {
protected:
    // Leaves this driver's game current, so the<_player>() read straight afterwards is this
    // learner. Two learners in one test need different values of later, because a guest's address
    // is made from the time.
    void start(Driver& drive, const std::string& mayor, const std::string& town, Seconds later)
    {
        drive.game();
        drive.skip_time(later);
        start_in_town(drive, {.mayor = mayor, .town = town});
        drive.wait(2s);
    }

    /// The window of code mode, as the town opens it.
    void open_window(Driver& drive)
    {
        drive.game();
        // The second number ends up in m_id: -1 opens the window for typing a code, while a
        // message's id, as in the last test, opens it for a reward.
        drive.run_script("action 80 -1");
        await_view(drive, gui_friend_code::main_view);
    }

    // A view counts as reached only when back_allowed holds too. The time-out test therefore
    // watches for the waiting view by its number alone.
    void await_view(Driver& drive, int view)
    {
        drive.until(
            [view] {
                // The window can be gone between two views, as when a fresh one follows the reward
                // cards, so its existence is tested before its fields are read.
                return exists<gui_friend_code>() && the<gui_friend_code>().ui_action_id == view &&
                       the<gui_friend_code>().back_allowed;
            },
            "view " + std::to_string(view));
        drive.wait(0.5s);
    }

    // The close button has a field of its own outside view_buttons. An action without a button
    // fails the test, but FAIL returns only from this method and the caller still runs on.
    void press(Driver& drive, gui_friend_code::Action action)
    {
        if (action == gui_friend_code::close) return drive.tap(Ref<>(the<gui_friend_code>().btn_close));
        for (const auto& button : the<gui_friend_code>().view_buttons)
            if (button && button->action_id == action) return drive.tap(Ref<>(button));
        FAIL() << "no button for action " << action;
    }

    // Must start from the main view, and returns right after the tap on confirm. The caller waits
    // for the resulting view, or closes the window before the check is sent.
    void enter(Driver& drive, const std::string& code)
    {
        drive.tap(Ref<>(the<gui_friend_code>().box));
        drive.wait(0.3s);
        drive.type(code);
        drive.key(Key::enter);
        drive.wait(0.3s);
        press(drive, gui_friend_code::confirm);
    }

    // The dialog can exist before its button does, so both are waited for. Returning only once it
    // has gone keeps the next tap from meeting it.
    void acknowledge(Driver& drive)
    {
        drive.until([] { return exists<p_gui_user_confirm>() && the<p_gui_user_confirm>().btn_yes; }, "the dialog");
        drive.wait(1s);
        drive.tap(Ref<>(the<p_gui_user_confirm>().btn_yes));
        drive.gone<p_gui_user_confirm>();
    }
};

TEST_F(FriendCode, ACodeIsCheckedAskedForAndPaidAndItsOwnerIsPaidWhenShePlaysOn)
{
    Driver leo{online()};
    Driver mia{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    // Taken before Mia starts, because her start makes her game current and the same expression
    // then gives her id.
    const UserId leo_id = the<_player>().iUID;
    start(mia, "Mia", "Sun Town", 120s);
    const UserId mia_id = the<_player>().iUID;
    open_window(mia);
    // The window may open before the code is known, and an empty one would make the copy and
    // own-code steps meaningless.
    mia.until([] { return the<gui_friend_code>().s_friend_code.size() > 0; }, "Mia's code");
    mia.shot("friend_code_main.png");
    const std::string mias_code = to_upper(the<gui_friend_code>().s_friend_code);

    // Copy puts her code on the clipboard and says so.
    press(mia, gui_friend_code::copy);
    acknowledge(mia);
    EXPECT_EQ(mia.device().clipboard(), mias_code);

    // Nothing typed, or her own code, asks nothing of the server.
    const int checks = requests_to("checkFriendCode.php");
    press(mia, gui_friend_code::confirm);
    await_view(mia, gui_friend_code::not_found);
    EXPECT_TRUE(mia.shows("Please type your friend's code first."));
    press(mia, gui_friend_code::back);
    await_view(mia, gui_friend_code::main_view);
    enter(mia, mias_code);
    await_view(mia, gui_friend_code::own_code);
    EXPECT_TRUE(mia.shows("That is your own code. Ask a friend for theirs!"));
    // Compared with the count taken before both tries, so a request from either one would show.
    EXPECT_EQ(requests_to("checkFriendCode.php"), checks);
    press(mia, gui_friend_code::back);
    await_view(mia, gui_friend_code::main_view);

    // A code nobody has says so with the code; Leo's, in small letters, names Leo.
    enter(mia, "NOBODY1");
    await_view(mia, gui_friend_code::not_found);
    // The quotes are part of the value's own piece, as code_message_pieces splits it.
    EXPECT_TRUE(mia.shows("\"NOBODY1\""));
    mia.shot("friend_code_not_found.png");
    press(mia, gui_friend_code::back);
    await_view(mia, gui_friend_code::main_view);
    // His code can only be read while his game is current. Mia's must be current again before
    // enter, which would otherwise look for the window in Leo's game.
    leo.game();
    std::string leos_code = the<_player>().s_friend_code;
    // An empty code would lead to the not-found view as if nothing had been typed.
    ASSERT_FALSE(leos_code.empty());
    // std::tolower is undefined for negative values, which a plain char may hold; hence the
    // unsigned parameter.
    std::ranges::transform(leos_code, leos_code.begin(), [](unsigned char sign) { return std::tolower(sign); });
    mia.game();
    enter(mia, leos_code);
    await_view(mia, gui_friend_code::confirm_request);
    EXPECT_TRUE(mia.shows("\"Leo\""));
    EXPECT_TRUE(mia.shows("Are you sure?"));
    mia.shot("friend_code_confirm.png");

    // Yes asks and follows, and the server's reward shows the Rewards button in place of the close button.
    press(mia, gui_friend_code::yes);
    await_view(mia, gui_friend_code::added);
    ASSERT_EQ(server.received("setFriendRequest.php").size(), 1u);
    // The code goes out as typed, in small letters; the window does not restore its case.
    EXPECT_EQ(server.received("setFriendRequest.php").front().fields.at("fc"), leos_code);
    EXPECT_EQ(server.received("setFollowing.php").back().fields.at("oid"), std::to_string(leo_id));
    // With no close button, and a back key that changes nothing, the card is taken before going
    // on.
    EXPECT_FALSE(the<gui_friend_code>().btn_close);
    mia.shot("friend_code_added.png");
    mia.key(Key::back);
    mia.wait(1s);
    EXPECT_EQ(the<gui_friend_code>().ui_action_id, gui_friend_code::added) << "the back key waits for the card";
    press(mia, gui_friend_code::rewards);
    EXPECT_EQ(play_cards(mia).size(), 1u);
    await_view(mia, gui_friend_code::main_view);
    EXPECT_EQ(count<gui_friend_code>(), 1u) << "a fresh window in code mode";
    // The same -1 that open_window passes, so no inbox message belongs to this window.
    EXPECT_EQ(the<gui_friend_code>().m_id, "-1");

    // The same code again is paid for no more.
    enter(mia, leos_code);
    await_view(mia, gui_friend_code::already_rewarded);
    // Without a yes button the request cannot be sent a second time from this view.
    EXPECT_EQ(std::ranges::count_if(the<gui_friend_code>().view_buttons,
                                    [](const auto& button) { return button->action_id == gui_friend_code::yes; }),
              0);
    press(mia, gui_friend_code::back);
    await_view(mia, gui_friend_code::main_view);
    press(mia, gui_friend_code::close);
    mia.gone<gui_friend_code>();

    // Leo says yes; his inbox pays him for the code, and its window shows Mia.
    leo.game();
    scp_http_request({}, "setAcceptRequest.php",
                     {{"id", std::to_string(leo_id)}, {"oid", std::to_string(mia_id)}, {"s", "1"}});
    // The reward comes through Leo's inbox rather than as the answer to his yes, so it gets a
    // longer limit.
    leo.until(
        [] {
            return std::ranges::any_of(all<p_notification_button>(), [](const p_notification_button* button) {
                return button->typeID.starts_with("friendcodereward");
            });
        },
        "the code's reward", 40s);
    std::string key;
    // The message's id follows the kind and is not known beforehand, so the whole key is looked up
    // by its beginning.
    for (const p_notification_button* button : all<p_notification_button>())
        if (button->typeID.starts_with("friendcodereward")) key = button->typeID;
    tap_notification(leo, key);
    await_view(leo, gui_friend_code::reward_view);
    leo.until([] { return the<gui_friend_code>().tile && the<gui_friend_code>().tile->loaded; }, "Mia's tile");
    EXPECT_EQ(the<gui_friend_code>().tile->iUID, mia_id);
    // With a key of friendcodereward12, cutting off the 16 characters of the kind leaves 12, which
    // must be the window's message id.
    EXPECT_EQ(the<gui_friend_code>().m_id, key.substr(std::string("friendcodereward").size()));
    leo.wait(1s);
    EXPECT_TRUE(leo.shows("Mia"));
    leo.shot("friend_code_reward.png");
    press(leo, gui_friend_code::rewards);
    EXPECT_EQ(play_cards(leo).size(), 1u);
    // Opened for a message, the window ends with its card, whereas Mia's came back in code mode.
    leo.gone<gui_friend_code>();
}

/// A game that opens over the window and leaves again takes its own close button, never the window's.
TEST_F(FriendCode, KeepsItsCloseButtonWhenAGameOpensOverItAndLeaves)
{
    Driver mia{online()};
    start(mia, "Mia", "Sun Town", 60s);
    place_learner(mia);
    open_window(mia);
    // Starts the game by its action while the window stays open underneath.
    scp_delayed_context(scp_get_mg_action_id(1));
    reach_minigame(mia);
    quit_minigame(mia);
    // Quitting the game leads back to the selection, which has to close as well before the window
    // is looked at.
    close_selection(mia);
    ASSERT_TRUE(exists<gui_friend_code>());
    // An assertion that stops the test, because press taps this button without checking that it is
    // there.
    ASSERT_TRUE(the<gui_friend_code>().btn_close) << "the window's way out";
    mia.shot("friend_code_after_a_game.png");
    press(mia, gui_friend_code::close);
    mia.gone<gui_friend_code>();
}

TEST_F(FriendCode, NoAnswerInTimeShowsTheMainViewAgainAndALateAnswerChangesNothing)
{
    Driver mia{online()};
    start(mia, "Mia", "Sun Town", 120s);
    open_window(mia);
    // The answer is held back for 8s but the dialog gets at most 7s to appear, so it must come
    // from the window giving up.
    server.misbehave("checkFriendCode.php", {.delay = 8s});
    enter(mia, "LATE42");
    mia.until([] { return the<gui_friend_code>().ui_action_id == gui_friend_code::waiting; }, "the wait");
    mia.until<p_gui_user_confirm>(7s);
    mia.wait(1s);
    EXPECT_TRUE(mia.shows("The server has a problem. Please try again later."));
    mia.shot("friend_code_time_out.png");
    acknowledge(mia);
    await_view(mia, gui_friend_code::main_view);
    // With the 1s before the acknowledgement, 1s inside it and 0.5s in await_view, at least 7.5s
    // pass after the dialog, so the late answer can come in while the main view is open.
    mia.wait(5s);
    EXPECT_EQ(the<gui_friend_code>().ui_action_id, gui_friend_code::main_view);
    EXPECT_FALSE(exists<p_gui_user_confirm>());

    // Closed before the check goes out, nothing is sent.
    server.behave("checkFriendCode.php");
    // Counted anew here, so the delayed check for LATE42 is not taken for one of GONE42.
    const int checks = requests_to("checkFriendCode.php");
    enter(mia, "GONE42");
    // Tapped without waiting for a view, since the check might go out during such a wait.
    mia.tap(Ref<>(the<gui_friend_code>().btn_close));
    mia.gone<gui_friend_code>();
    // Leaves time for a pending check to go out; equal counts straight after closing would prove
    // little.
    mia.wait(1s);
    EXPECT_EQ(requests_to("checkFriendCode.php"), checks);
}

TEST_F(FriendCode, AMessageThatCannotBeReadIsNotRaisedAgain)
{
    Driver leo{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    // Nothing in this test creates a message with this id, so opening the window for it ends in
    // the dialog.
    leo.run_script("action 80 999999");
    leo.until<p_gui_user_confirm>(10s);
    acknowledge(leo);
    await_view(leo, gui_friend_code::main_view);
    // The window falls back to the main view but still counts as opened for a reward.
    EXPECT_TRUE(the<gui_friend_code>().is_reward_only);
    // The failed id is noted exactly once, neither missing nor added twice.
    EXPECT_EQ(std::ranges::count(the<_ping>().error_message_id, "999999"), 1);
}

} // namespace
} // namespace wb
