/*
 * Plays the weekly challenge popup on a virtual device against a local server. Each test first
 * puts scores or settings on that server, then reaches the popup through the calendar button of
 * the town and works it by tapping. What came of it is read from the popup's own fields, the texts
 * on the screen, the requests the server received and the pages the device was told to open.
 */
#include "multiplayer/weekly/gui_challenge_popup.hpp"

#include "data/localisation/localisation.hpp"
#include "drive/virtual_device.hpp"
#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "runtime/time.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace wb {
namespace {

/// A learner in her town, and a week in which others have collected stars.
class WeeklyChallenge : public OnlineTownTest {
protected:
    // The new player's id is read back as the highest one, so nothing else may insert a player
    // between the two statements. All share one user name, and the chat name tells them apart on
    // the screen, as in "Mayor 5 (Elm Town)".
    void add_player(const std::string& name, int stars)
    {
        server.db().run("INSERT INTO players (chat_name, user_name) VALUES (?, 'Elm Town')", {name});
        const UserId id = server.db().value("SELECT MAX(id) FROM players").get<UserId>();
        server.db().run("INSERT INTO scores VALUES (?, 1, ?, ?)", {id, stars, unix_time()});
    }

    // Goes by the id of the player in the running game, so that the popup finds this score to be
    // the learner's own.
    void give_learner(int stars)
    {
        server.db().run("INSERT INTO scores VALUES (?, 2, ?, ?)", {the<_player>().iUID, stars, unix_time()});
    }

    // The reference returned turns empty once the popup is gone, which the tests use to see its
    // end.
    Ref<gui_challenge_popup> open_popup()
    {
        drive.until<btn_event_calendar>(40s);
        drive.wait(1s);
        drive.tap<btn_event_calendar>();
        // A popup that has been closed can still exist for a while, so existence alone would not
        // show that a new one is open.
        drive.until([] { return exists<gui_challenge_popup>() && !the<gui_challenge_popup>().closed; }, "the popup");
        drive.wait(1.5s);
        return first<gui_challenge_popup>();
    }

    /// The popup's button for the action, or the one that runs the event.
    void tap_button(int event, int action = -4)
    {
        drive.game();
        // Buttons are known by the popup they report to and by their event and action, not by
        // their caption, which changes with the language. With the default of -4 the first button
        // for the event is taken, whatever its action.
        for (btn_parent* button : all<btn_parent>())
            if (button->_target.first() == first<gui_challenge_popup>().get() && button->_target_event == event &&
                (action == -4 || button->action_id == action))
                return drive.tap(Ref<>(button->id));
        // Ends only this helper: the test is marked as failed but runs on after the call.
        FAIL() << "no button for event " << event << " and action " << action;
    }

    // Gives an empty text when no board was asked for yet, so that a comparison fails instead of
    // reading the last of nothing.
    std::string last_board_type()
    {
        const auto asked = server.received("getChallengeRanks.php");
        return asked.empty() ? "" : asked.back().text("type");
    }
};

TEST_F(WeeklyChallenge, ShowsTheLearnersPlaceAndTheBoardsOfTheWorldAndOfFriends)
{
    // The twelve get 11 to 22 stars and the learner 5, so all of them stand before her and her
    // place is 13.
    for (int n = 1; n <= 12; ++n) add_player(fmt::format("Mayor {}", n), 10 + n);
    give_learner(5);
    the<_player>().i_curent_acc_is_guest = false;

    const Ref<gui_challenge_popup> popup = open_popup();
    EXPECT_EQ(popup->eventType, "stars");
    EXPECT_EQ(popup->rank_, 13);
    EXPECT_TRUE(drive.shows("#13"));
    drive.shot("weekly_challenge.png");

    tap_button(gui_challenge_popup::switch_view);
    drive.until([&] { return popup->image_alpha_2 == 1; }, "the board");
    drive.wait(0.5s);
    // Thirteen have scores, but the board holds only ten rows, so the learner in place 13 is not
    // among them until she is looked for.
    EXPECT_EQ(popup->rows.size(), 10u);
    EXPECT_EQ(last_board_type(), "top");
    drive.shot("weekly_challenge_board.png");

    tap_button(gui_challenge_popup::act, gui_challenge_popup::find_me);
    drive.until([&] { return popup->me_rank == 13; }, "the learner's row");
    EXPECT_EQ(last_board_type(), "near");
    drive.wait(0.5s);
    drive.shot("weekly_challenge_find_me.png");
    // A second tap must not switch to another kind of board. Whether it asks the server again is
    // left open.
    tap_button(gui_challenge_popup::act, gui_challenge_popup::find_me);
    drive.wait(0.5s);
    EXPECT_EQ(last_board_type(), "near");

    tap_button(gui_challenge_popup::act, gui_challenge_popup::friends_board);
    // None of the added players was made a friend, so a single row remains.
    drive.until([&] { return popup->rows.size() == 1; }, "the friends' board");
    tap_button(gui_challenge_popup::act, gui_challenge_popup::find_me);
    drive.wait(0.5s);
    EXPECT_EQ(last_board_type(), "nearfriend");

    // Back in the main view the board last asked for is asked again.
    const auto asked = server.received("getChallengeRanks.php").size();
    tap_button(gui_challenge_popup::act, gui_challenge_popup::back);
    drive.wait(2s);
    EXPECT_EQ(server.received("getChallengeRanks.php").size(), asked + 1);
    EXPECT_EQ(last_board_type(), "nearfriend");

    drive.key(Key::back);
    drive.gone<gui_challenge_popup>();
}

TEST_F(WeeklyChallenge, AGuestSeesTheBestThreeAndIsAskedToRegister)
{
    // Stars run from 11 to 15, so the best three are Mayors 5, 4 and 3. Mayor 2 is the first to be
    // left out.
    for (int n = 1; n <= 5; ++n) add_player(fmt::format("Mayor {}", n), 10 + n);
    const Ref<gui_challenge_popup> popup = open_popup();
    EXPECT_TRUE(drive.shows("The best three this week"));
    EXPECT_TRUE(drive.shows("Mayor 5 (Elm Town)"));
    EXPECT_FALSE(drive.shows("Mayor 2 (Elm Town)"));
    drive.shot("weekly_challenge_guest.png");
    EXPECT_THAT(crowded_labels(drive, *popup), testing::IsEmpty());
    // Its close button stands on no button of the town's corner, which steps aside meanwhile.
    ASSERT_TRUE(exists<btn_gui_confirm_no>());
    // That a close button exists is asserted first, since with none this loop would pass without
    // comparing anything.
    for (btn_gui_confirm_no* close : all<btn_gui_confirm_no>()) {
        for (p_hud_button* button : all<p_hud_button>()) {
            if (!button->visible) continue;
            EXPECT_FALSE(drive.box(*close).overlaps(drive.box(*button))) << button->type().name;
        }
    }

    tap_button(gui_challenge_popup::switch_view);
    drive.wait(2s);
    int board_buttons = 0;
    for (btn_parent* button : all<btn_parent>())
        board_buttons += button->_target.first() == popup.get() && button->_target_event == gui_challenge_popup::act;
    EXPECT_EQ(board_buttons, 2); // register and back
    EXPECT_FALSE(drive.shows("Find me"));

    popup->close_window();
    drive.gone<gui_challenge_popup>(3s);
    scp_set_lang("es");
    // Opened anew after the change of language, so that the labels measured are the Spanish ones.
    const Ref<gui_challenge_popup> spanish = open_popup();
    EXPECT_THAT(crowded_labels(drive, *spanish), testing::IsEmpty()) << "REGISTRARSE";
    scp_set_lang("en");
}

TEST_F(WeeklyChallenge, TheBackKeyClosesOnlyTheMessageInFrontOfIt)
{
    const Ref<gui_challenge_popup> popup = open_popup();
    tap_button(gui_challenge_popup::switch_view);
    drive.wait(2s);
    // Without a connection, the tap on register brings up a message over the popup, which gives
    // the back key two windows to choose from.
    drive.set_online(false);
    tap_button(gui_challenge_popup::act, gui_challenge_popup::register_guest);
    drive.until<p_gui_user_confirm>(3s);
    drive.wait(1.5s);
    drive.key(Key::back);
    drive.gone<p_gui_user_confirm>(3s);
    drive.wait(1s);
    EXPECT_TRUE(popup && !popup->closed) << "the message had the key, not the popup behind it";
    drive.key(Key::back);
    drive.until([&] { return !popup; }, "the popup's end", 5s);
}

TEST_F(WeeklyChallenge, OpensTheEventsWebPagesButNothingElseTheServerNames)
{
    server.set("weekly_challenge_link", "https://wordborough.example/this-week");
    server.set("weekly_challenge_link_2", "javascript:alert(1)");
    open_popup();
    tap_button(gui_challenge_popup::open_link_1);
    drive.wait(0.5s);
    tap_button(gui_challenge_popup::open_link_2);
    drive.wait(0.5s);
    // The whole list is compared, so the test fails both when the first page is not opened and
    // when the second one is.
    EXPECT_EQ(drive.device().opened_urls, std::vector<std::string>{"https://wordborough.example/this-week"});
}

TEST_F(WeeklyChallenge, WithoutAnEventThereIsNoCalendar)
{
    server.set("weekly_challenge", "");
    // The setting is changed before the restart, so that the game meets it from its start.
    drive.restart();
    reach_town(drive);
    // An absence cannot be waited for, so the button gets a fixed time in which it could have
    // appeared.
    drive.wait(10s);
    EXPECT_FALSE(exists<btn_event_calendar>());
}

} // namespace
} // namespace wb
