/*
 * Drives the login screen with an account whose password on the device can differ from the one in
 * the server's table. The fixture prepares both sides, restarts into the profile list and taps the
 * tile, so a test begins at the panel that follows the server's refusal. One test types the
 * server's password and expects its hash in the device's record; the other types a wrong one, is
 * asked again, and cancels with the old record untouched.
 */
#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "screens/login/gui_change_password.hpp"
#include "support/accounts.hpp"
#include "support/front_door.hpp"
#include "support/learner.hpp"
#include "support/online.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/text_input/text_boxes.hpp"

// A stored password that the server no longer takes is asked for again, and the new one replaces it on the device.
namespace wb {
namespace {

class PasswordPrompt : public OnlineTest {
protected:
    // The server's row always takes "newtulips", so any other argument makes the tile's sign-in
    // fail. The record is written before restart(), so that the restarted game finds it.
    void store_with(const std::string& password)
    {
        reach_front_door(drive);
        mia = server.db().insert("INSERT INTO players (email, password, chat_name) VALUES (?, ?, ?)",
                                 {"mia@example.com", scp_hash_password("newtulips"), "Mia"});
        change_account(store_account(mia, "Mia"), [&](AccountRecord& record) {
            record.identity.email = "mia@example.com";
            record.identity.pass = scp_hash_password(password);
            record.identity.account_type = "Email";
        });
        drive.restart();
        reach_profiles(drive);
        drive.wait(1s);
        drive.tap_text("Mia");
        drive.until_text("don't match");
        drive.wait(1.2s);
        // The refusal is a dialog of its own; the password box comes only after it is closed.
        drive.key(Key::back);
        drive.until<tb_password>(8s);
        drive.wait(0.5s);
    }

    void type_password(std::string_view password)
    {
        drive.tap<tb_password>();
        drive.type(password);
        drive.key(Key::enter);
        drive.wait(0.4s);
    }

    Driver drive{online()};
    UserId mia = 0;
};

TEST_F(PasswordPrompt, TheNewPasswordSignsInAndIsKeptForNextTime)
{
    store_with("oldtulips");
    EXPECT_TRUE(drive.shows("Your password has changed"));
    drive.shot("password_prompt.png");
    type_password("newtulips");
    drive.tap_text("Log in");
    reach_town(drive);
    EXPECT_EQ(the<_player>().iUID, mia);
    EXPECT_EQ(account_record(current_account_index()).identity.pass, scp_hash_password("newtulips"));
}

TEST_F(PasswordPrompt, AWrongOneAsksAgainAndCancelGoesBackToTheProfiles)
{
    store_with("oldtulips");
    type_password("roses123");
    drive.tap_text("Log in");
    drive.until_text("don't match");
    drive.wait(1.2s);
    drive.key(Key::back);
    drive.until<gui_change_password>();
    drive.until_text("Cancel");
    drive.wait(0.5s);
    // One panel and not two: the second refusal must not stack another on the first.
    EXPECT_EQ(count<gui_change_password>(), 1);
    EXPECT_EQ(the<gui_change_password>().account_uid, mia);
    drive.tap_text("Cancel");
    reach_profiles(drive);
    EXPECT_FALSE(global().is_login);
    EXPECT_EQ(account_record(1).identity.pass, scp_hash_password("oldtulips"));
}

} // namespace
} // namespace wb
