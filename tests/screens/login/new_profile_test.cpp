#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/gui_new_local_account.hpp"
#include "screens/login/gui_new_unap_account.hpp"
#include "screens/login/gui_welcome.hpp"
#include "screens/login/profile_names.hpp"
#include "support/accounts.hpp"
#include "support/front_door.hpp"
#include "support/learner.hpp"
#include "support/online.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/text_input/text_boxes.hpp"

// The new profile of the front screens without the simplified sign-in, and its e-mail account panel.
namespace wb {
namespace {

constexpr Vec2 one_by_one_button{56, 127};

TEST(NewProfileNames, EachButtonHasItsOwnRulesAndTheMayorIsToldFirst)
{
    struct Case {
        const char* mayor;
        const char* town;
        bool google;
        const char* refusal;
    } const cases[] = {
        {"", "Elm", false, "no_mayor"},    {"M", "Elm", false, "no_mayor1"},  {"M", "Elm", true, "no_mayor"},
        {"!!", "Elm", false, "no_mayor1"}, {"  ", "Elm", false, "no_mayor1"}, {"Mia", "", false, "no_city"},
        {"Mia", "?!", false, "no_city1"},  {"Mia", "7", false, ""},           {"Mia", "7", true, "no_city"},
        {"Mia", "Elm", true, ""},          {"", "", false, "no_mayor"},       {"Mia Rose", "Old Elm", false, ""},
    };
    for (const Case& test : cases)
        EXPECT_EQ(new_profile_name_refusal(test.mayor, test.town, test.google), test.refusal)
            << test.mayor << " / " << test.town << (test.google ? " (Google)" : "");
}

class NewProfile : public OnlineTest {
protected:
    /// From the account-select panel, with the simplified sign-in switched off. The device may have towns already.
    void open_new_profile(Driver& device)
    {
        global().simplify_login = false;
        device.wait(1s);
        device.tap(one_by_one_button);
        device.until([] { return exists<gui_welcome>() && the<gui_welcome>().shown_as_built(); }, "the panel");
        device.wait(1s);
        press<gui_welcome>(device, gui_welcome::create_new);
        device.until<tb_player_city>(6s);
        device.wait(1s);
    }

    void open_on_empty_device(Driver& device)
    {
        reach_front_door(device);
        device.until<gui_add_profile>();
        open_new_profile(device);
    }

    template <class Panel>
    static void press(Driver& device, int event)
    {
        device.game();
        for (btn_parent* button : all<btn_parent>())
            if (button->visible && button->_target_event == event && button->_target.includes(the<Panel>()))
                return device.tap(Ref<>(button));
        throw DriveError("the panel has no such button");
    }

    template <class Box>
    static void fill(Driver& device, std::string_view text)
    {
        device.tap<Box>();
        for (int letter = 0; letter < 24; ++letter) device.key(Key::backspace);
        device.type(text);
        device.key(Key::enter);
        device.wait(0.3s);
    }

    void name_town(Driver& device, std::string_view mayor, std::string_view town)
    {
        fill<tb_player_chat>(device, mayor);
        fill<tb_player_city>(device, town);
    }

    /// Answers the dialog, and tells whether it said that.
    static bool explains(Driver& device, std::string_view message)
    {
        device.until<p_gui_user_confirm>();
        device.wait(1.2s);
        const bool shown = device.shows(message);
        device.key(Key::back);
        device.gone<p_gui_user_confirm>();
        device.wait(0.3s);
        return shown;
    }

    Json on_server(const std::string& column)
    {
        return server.db().value("SELECT " + column + " FROM players WHERE email = 'mia@example.com'");
    }

    Driver drive{online()};
};

TEST_F(NewProfile, AnEmailAccountGetsTheNamesAndFaceChosenAndCancelKeepsThem)
{
    open_on_empty_device(drive);
    EXPECT_TRUE(drive.shows("Use an e-mail"));
    name_town(drive, "Mia", "Elm Hill");
    drive.tap(Ref<>(all<btn_avatar>()[3]));
    drive.shot("new_profile.png");
    drive.tap_text("Use an e-mail");
    drive.until<tb_password_2>(6s);
    drive.wait(1s);
    drive.shot("new_email_account.png");

    // Refusals leave the panel as it is; cancel brings the names back.
    fill<tb_player_name>(drive, "mia@example.com");
    fill<tb_password>(drive, "tulip");
    fill<tb_password_2>(drive, "tulip");
    drive.tap_text("Create an account");
    EXPECT_TRUE(explains(drive, "at least 6"));
    drive.tap_text("Cancel");
    drive.until<tb_player_city>(6s);
    drive.wait(1s);
    EXPECT_EQ(the<tb_player_chat>().text, "Mia");
    EXPECT_EQ(the<tb_player_city>().text, "Elm Hill");
    EXPECT_EQ(the<gui_new_local_account>().selected_id, 3);

    drive.tap_text("Use an e-mail");
    drive.until<tb_password_2>(6s);
    drive.wait(1s);
    EXPECT_EQ(the<tb_player_name>().text, "");
    fill<tb_player_name>(drive, "mia@example.com");
    fill<tb_password>(drive, "tulips12");
    fill<tb_password_2>(drive, "tulips21");
    drive.tap_text("Create an account");
    EXPECT_TRUE(explains(drive, "not the same"));
    fill<tb_password>(drive, "tulips12");
    fill<tb_password_2>(drive, "tulips12");
    drive.tap_text("Create an account");
    drive.until([] { return global().is_login; }, "the login");

    EXPECT_EQ(the<_player>().iUID, on_server("id"));
    EXPECT_EQ(on_server("password"), scp_hash_password("tulips12"));
    EXPECT_FALSE(on_server("is_guest").get<int>());
    const AccountRecord record = account_record(current_account_index());
    EXPECT_EQ(record.profile.chat, "Mia");
    EXPECT_EQ(record.profile.city, "Elm Hill");
    EXPECT_EQ(record.profile.avatar, 3);
    EXPECT_FALSE(record.standing.isGuest);
}

TEST_F(NewProfile, OfflineOnlyAGuestIsMadeWithTheNamesTyped)
{
    drive.set_online(false);
    open_on_empty_device(drive);
    EXPECT_FALSE(drive.shows("Use an e-mail"));
    name_town(drive, "M", "Elm");
    drive.tap_text("Play as a guest");
    EXPECT_TRUE(explains(drive, "at least two characters"));
    name_town(drive, "Mia", "7");
    drive.shot("new_profile_offline.png");
    drive.tap_text("Play as a guest");
    reach_town(drive);
    const AccountRecord guest = account_record(current_account_index());
    EXPECT_TRUE(guest.standing.isGuest);
    EXPECT_EQ(guest.profile.chat, "Mia");
    EXPECT_EQ(guest.profile.city, "7");
}

TEST_F(NewProfile, ADeviceWithAGuestIsToldWhoItIsAndGetsNoSecond)
{
    reach_front_door(drive);
    change_account(store_account(101, "Mia"), [](AccountRecord& record) { record.standing.isGuest = true; });
    drive.restart();
    reach_profiles(drive);
    open_new_profile(drive);
    name_town(drive, "Leo", "Oak");
    drive.tap_text("Play as a guest");
    EXPECT_TRUE(explains(drive, "Mayor Mia of Mia Town"));
    EXPECT_EQ(scp_get_number_of_accounts(), 1);
    EXPECT_TRUE(exists<gui_new_local_account>());
}

} // namespace
} // namespace wb
