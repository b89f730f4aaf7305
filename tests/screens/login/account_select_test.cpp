/*
 * Fills a device with stored towns, opens the panel that shows them one at a time, and checks
 * browsing, removal, login, layout and the way to the about screen and back. Accounts are stored
 * first and the game restarted afterwards, so that it starts with them; only then is the panel
 * opened from the profiles screen. Buttons are mostly found by the event they send, which keeps
 * the tests independent of place and language. Results are read from the panel, the stored
 * accounts, or the player once the town is reached. One fixture adds a server for the upgrade
 * offer, and another repeats the layout check on two kinds of device.
 */
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "drive/virtual_device.hpp"
#include "player/_player.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/gui_welcome.hpp"
#include "screens/settings/gui_about.hpp"
#include "support/accounts.hpp"
#include "support/front_door.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "support/online.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/fwd.hpp"

#include <gmock/gmock.h>

// The account-select panel, which shows the device's towns one at a time.
namespace wb {
namespace {

using testing::ElementsAre;

// Tapped by its place on the profiles screen, so moving that button means changing this value, or
// the panel will not open.
constexpr Vec2 one_by_one_button{56, 127};

// The driver options can be set by a derived fixture, which is how the layout tests choose their
// device; other tests take the defaults.
class AccountSelect : public testing::Test {
protected:
    explicit AccountSelect(DriverOptions options = {}) : drive(std::move(options)) {}

    /// The stored profiles of a device with these mayors, then the panel from the terminal's corner.
    void open_with(std::initializer_list<const char*> mayors, int last = 0)
    {
        reach_front_door(drive);
        int uid = 100;
        // The number is raised before use, so the first mayor gets 101, the second 102 and so on.
        for (const char* mayor : mayors) store_account(++uid, mayor);
        // Positions count from one: with Ana, Bo and Cy, 2 means Bo, while 0 means that there is
        // no last town.
        scp_set_last_account(last);
        drive.restart();
        reach_profiles(drive);
        drive.wait(1s);
        drive.tap(one_by_one_button);
        drive.until([] { return exists<gui_welcome>() && the<gui_welcome>().shown_as_built(); }, "the panel's buttons");
        drive.wait(1s);
    }

    // Looks for a visible button that sends this event to the panel. Checking the target as well
    // keeps out another object's button with the same event value. It taps the first match and
    // does not wait for one, so the panel must already have its buttons.
    void press(gui_welcome::Event event)
    {
        drive.game();
        for (btn_parent* button : all<btn_parent>())
            if (button->visible && button->_target_event == event && button->_target.includes(the<gui_welcome>()))
                return drive.tap(Ref<>(button));
        throw DriveError("the panel has no such button");
    }

    static std::string shown_mayor() { return the<gui_welcome>().shown.profile.chat; }

    Driver drive;
};

TEST_F(AccountSelect, TheArrowsGoRoundTheTownsFromTheLastOne)
{
    open_with({"Ana", "Bo", "Cy"});
    drive.shot("account_select.png");
    EXPECT_EQ(shown_mayor(), "Cy"); // With no last one, the newest.
    // Both ends are crossed: from Cy, the last, next comes round to Ana, then Bo; going back gives
    // Ana and then Cy again.
    const std::vector<std::pair<gui_welcome::Event, const char*>> steps = {{gui_welcome::show_next, "Ana"},
                                                                           {gui_welcome::show_next, "Bo"},
                                                                           {gui_welcome::show_previous, "Ana"},
                                                                           {gui_welcome::show_previous, "Cy"}};
    for (const auto& [event, mayor] : steps) {
        press(event);
        drive.wait(0.4s);
        EXPECT_EQ(shown_mayor(), mayor);
    }
}

TEST_F(AccountSelect, RemovingATownKeepsTheLastOneAndTheOthers)
{
    open_with({"Ana", "Bo", "Cy"}, 2);
    EXPECT_EQ(shown_mayor(), "Bo");
    // Steps from Bo to Ana, so that the town removed is not the one marked as last.
    press(gui_welcome::show_previous);
    drive.wait(0.4s);
    press(gui_welcome::ask_to_remove);
    drive.until_text("take this town off");
    drive.wait(1s);
    drive.shot("account_select_remove.png");
    drive.tap<btn_gui_yes>();
    drive.wait(1s);
    EXPECT_THAT(stored_mayors(), ElementsAre("Bo", "Cy"));
    // The position still names Bo although Ana, who stood before him, is gone. If removal closed
    // the gap in the numbering, 2 would mean Cy.
    EXPECT_EQ(device_accounts().last, 2);
    EXPECT_EQ(shown_mayor(), "Bo");
}

TEST_F(AccountSelect, PlayLogsTheShownTownInAndClosesThePanel)
{
    open_with({"Ana", "Bo"});
    // With no last town the panel opens on Bo, the newest. Moving on to Ana first shows that the
    // login takes the town on view and not the one it opened with.
    press(gui_welcome::show_next);
    drive.wait(0.4s);
    press(gui_welcome::log_in);
    reach_town(drive);
    EXPECT_EQ(the<_player>().s_curent_acc_chat, "Ana");
    EXPECT_FALSE(exists<gui_welcome>());
}

class AccountSelectOnline : public OnlineTest {
protected:
    Driver drive{online()};
};

TEST_F(AccountSelectOnline, ATownOnlyOnTheDeviceIsOfferedAnUpgradeFirst)
{
    reach_front_door(drive);
    const int index = store_account(101, "Ana");
    // Marks the stored town as local and not online before the restart, so the game starts with a
    // town that the upgrade offer applies to.
    change_account(index, [](AccountRecord& record) {
        record.standing.is_online = false;
        record.standing.is_local = true;
    });
    drive.restart();
    reach_profiles(drive);
    drive.wait(1s);
    drive.tap(one_by_one_button);
    drive.until([] { return exists<gui_welcome>() && the<gui_welcome>().shown_as_built(); }, "the panel's buttons");
    drive.wait(1s);
    for (btn_parent* button : all<btn_parent>())
        if (button->visible && button->_target_event == gui_welcome::log_in) drive.tap(Ref<>(button));
    drive.until_text("Keep your town safe");
    drive.wait(1.2s);
    // Declining must still lead into the town. The checks that follow confirm that the same
    // account was entered, without a login token and without a request to add a user.
    drive.tap<btn_gui_no>();
    reach_town(drive);
    EXPECT_EQ(the<_player>().iUID, 101);
    EXPECT_TRUE(global().login_token.empty()); // Still only on the device.
    EXPECT_EQ(requests_to("addUser.php"), 0);
}

} // namespace
} // namespace wb

namespace wb {
namespace {

/// The panel on each kind of device.
class AccountSelectLayout : public AccountSelect, public testing::WithParamInterface<LaunchOptions::Profile> {
protected:
    // Hands the device kind to the base fixture, whose driver is started with it before the test
    // body runs.
    AccountSelectLayout() : AccountSelect({.device = GetParam()}) {}

    void expect_every_button_on_the_screen(std::string_view state)
    {
        // The dump is added to the message because a failing layout is hard to judge from the list
        // of buttons alone.
        EXPECT_THAT(buttons_off_the_screen(drive), testing::IsEmpty()) << state << "\n" << drive.dump();
    }
};

TEST_P(AccountSelectLayout, EveryButtonStandsWhollyOnTheScreen)
{
    open_with({"Ana", "Bo"});
    expect_every_button_on_the_screen("two towns");
    press(gui_welcome::show_next);
    drive.wait(1s);
    expect_every_button_on_the_screen("the other town");
}

// The names given here must differ, as GoogleTest refuses duplicates. A third profile would also
// be called "pc" until it gets a case of its own.
INSTANTIATE_TEST_SUITE_P(Devices, AccountSelectLayout,
                         testing::Values(LaunchOptions::Profile::pc, LaunchOptions::Profile::phone),
                         [](const auto& info) { return info.param == LaunchOptions::Profile::phone ? "phone" : "pc"; });

TEST_F(AccountSelect, ADeviceWithoutTownsOffersANewOneOrAGuest)
{
    reach_front_door(drive);
    // With no stored towns the screen for adding a profile comes up by itself, so this test does
    // not go through open_with.
    drive.until<gui_add_profile>();
    drive.wait(1s);
    drive.tap(one_by_one_button);
    drive.until([] { return exists<gui_welcome>() && the<gui_welcome>().shown_as_built(); }, "the panel's buttons");
    drive.wait(1s);
    drive.shot("account_select_empty.png");
    EXPECT_THAT(buttons_off_the_screen(drive), testing::IsEmpty()) << drive.dump();
    // The framed view of the front door, the new town's round button and the skip button stand one under the other,
    // none touching the next: the round button had lain on both.
    const gui_welcome& panel = the<gui_welcome>();
    // Finds a button in the same way as press, but returns its box on the screen instead of
    // tapping it.
    const auto face = [&](gui_welcome::Event event) {
        for (btn_parent* button : all<btn_parent>())
            if (button->visible && button->_target_event == event && button->_target.includes(panel))
                return drive.box(*button);
        throw DriveError("the panel has no such button");
    };
    // A quarter of a 1280 by 720 view with a frame of 8 on each side, so 336 by 196. Centred 100
    // above the panel's middle, it ends 2 above that middle, and with the gap of 4 the round
    // button may begin no higher than 2 below it.
    const Rect view = Rect::centred(panel.x, panel.y - 100, 1280 * 0.25 + 16, 720 * 0.25 + 16);
    const Rect create = face(gui_welcome::create_new);
    const Rect skip = face(gui_welcome::leave);
    EXPECT_GE(create.y, view.bottom() + 4) << drive.dump();
    EXPECT_GE(skip.y, create.bottom() + 4) << drive.dump();
    EXPECT_TRUE(drive.shows("SKIP"));
    drive.tap_text("SKIP");
    reach_town(drive);
    // Skipping creates an account on the empty device, and that one is a guest.
    EXPECT_EQ(scp_get_number_of_accounts(), 1);
    EXPECT_TRUE(account_record(current_account_index()).standing.isGuest);
}

} // namespace
} // namespace wb

namespace wb {
namespace {

// "Nueva ciudad" ran from the new town's plus to the end of its button.
TEST_F(AccountSelect, TheButtonsLabelsStandWholeInEachLanguage)
{
    open_with({"Mia"});
    for (const char* language : {"en", "es", "hi"}) {
        // Each language starts from a fresh game, and the language is set before the panel opens,
        // so its labels are made and laid out in that language.
        drive.restart();
        reach_profiles(drive);
        drive.game();
        scp_set_lang(language);
        drive.wait(1s);
        drive.tap(one_by_one_button);
        drive.until([] { return exists<gui_welcome>() && the<gui_welcome>().shown_as_built(); }, "the panel's buttons");
        drive.wait(1s);
        drive.shot(std::string("account_select_") + language + ".png");
        EXPECT_THAT(crowded_labels(drive, the<gui_welcome>()), testing::IsEmpty()) << language;
    }
    scp_set_lang("en");
}

TEST_F(AccountSelect, TheAboutScreenTakesThePanelsPlaceAndGivesItBack)
{
    open_with({"Ana"});
    // Kept as a value because the panel itself goes away while the about screen is open; the panel
    // that comes back is fetched anew and compared with it.
    const Vec2 panel_place = the<gui_welcome>().position();
    press(gui_welcome::open_about);
    drive.gone<gui_welcome>(3s);
    drive.until([] { return exists<gui_about>() && the<gui_about>().is_done; }, "the about screen's controls", 5s);
    drive.wait(1s);
    drive.shot("about_login.png");
    EXPECT_TRUE(drive.shows("About"));
    EXPECT_TRUE(drive.shows("Server: offline")) << "as the online check said when it opened";
    EXPECT_TRUE(drive.shows(the<_meta>().s_version));

    for (const auto& [label, address] :
         {std::pair<std::string, std::string>{"Questions", "http://wordborough.example/questions"},
          {"Privacy", shipped_page("privacy.html")},
          {"Terms of use", shipped_page("terms.html")},
          {"Get help", "http://wordborough.example/help"}}) {
        drive.tap_text(label);
        drive.wait(1.5s);
        // Stops the test here if nothing was opened, since taking the last element of an empty
        // list is undefined. Later in the loop a tap that opens nothing is caught by the address,
        // which would still be the previous one.
        ASSERT_FALSE(drive.device().opened_urls.empty()) << label;
        EXPECT_EQ(drive.device().opened_urls.back(), address);
    }

    drive.tap_text("Back");
    drive.gone<gui_about>(3s);
    drive.until([] { return exists<gui_welcome>() && the<gui_welcome>().shown_as_built(); }, "the panel again", 8s);
    EXPECT_EQ(the<gui_welcome>().position(), panel_place);
    EXPECT_EQ(shown_mayor(), "Ana");
}

} // namespace
} // namespace wb
