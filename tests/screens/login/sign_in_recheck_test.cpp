/*
 * Signs in through the tile of an account that is stored on a device set to ask again. A test
 * reaches the front door, stores the account and calls open_list(), which sets the flag and
 * restarts into the profiles; answer() and confirm() then work the panel that the tile opens. Both
 * a password and a phone number are tried wrong first and right afterwards.
 */
#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "player/_player.hpp"
#include "screens/login/gui_login_confirmation.hpp"
#include "support/accounts.hpp"
#include "support/front_door.hpp"
#include "support/learner.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/fwd.hpp"
#include "ui/text_input/phone_boxes.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <gtest/gtest.h>

// On a device set to ask for passwords, a tile asks for the account's password or phone number before it signs in.
namespace wb {
namespace {

class SignInRecheck : public testing::Test {
protected:
    // Takes the next uid, 201 for the first account, and leaves it in the member for the test to
    // compare with the signed-in player.
    void store(const char* mayor, const std::function<void(AccountIdentity&)>& identity)
    {
        change_account(store_account(++uid, mayor), [&](AccountRecord& record) { identity(record.identity); });
    }

    // Comes after store(), so that the restarted game finds both the account and the flag.
    void open_list()
    {
        change_device_accounts([](DeviceAccounts& device) { device.always_need_password = true; });
        drive.restart();
        reach_profiles(drive);
        drive.wait(1s);
    }

    void answer(const Type& box, std::string_view text)
    {
        drive.tap(box);
        drive.type(text);
        drive.key(Key::enter);
        drive.wait(0.4s);
        confirm();
    }

    // Finds the button by its event and its target, not by its caption. The throw is reached only
    // when no visible button matches.
    void confirm()
    {
        for (btn_parent* button : all<btn_parent>())
            if (button->visible && button->_target_event == gui_login_confirmation::confirm &&
                button->_target.includes(the<gui_login_confirmation>()))
                return drive.tap(Ref<>(button));
        throw DriveError("no confirm button");
    }

    void until_asked()
    {
        drive.until<gui_login_confirmation>();
        drive.wait(1s);
    }

    Driver drive;
    UserId uid = 200;
};

TEST_F(SignInRecheck, AWrongPasswordIsToldAndTheRightOneSignsIn)
{
    reach_front_door(drive);
    store("Ana", [](AccountIdentity& who) {
        who.email = "ana@example.com";
        who.pass = scp_hash_password("tulips12");
        who.account_type = "Email";
    });
    open_list();
    drive.tap_text("Ana");
    until_asked();
    drive.shot("recheck_password.png");
    answer(type_of<tb_password>(), "roses123");
    drive.until_text("That password is not right");
    drive.shot("recheck_wrong.png");
    EXPECT_FALSE(global().is_login);
    // The same button leads from the message back to the question. The box must be empty then, or
    // the next answer would be added to "roses123".
    confirm();
    drive.wait(1s);
    EXPECT_EQ(the<tb_password>().text, "");
    answer(type_of<tb_password>(), "tulips12");
    reach_town(drive);
    EXPECT_EQ(the<_player>().iUID, uid);
}

TEST_F(SignInRecheck, APhoneNumberCountsWithoutItsSpacesAndPlusAndTheCloseButtonSignsNobodyIn)
{
    reach_front_door(drive);
    store("Bo", [](AccountIdentity& who) {
        who.phone_number = "+44 7700 900123";
        who.permanent_key = "key-of-bo";
        who.account_type = "phone number";
    });
    open_list();
    drive.tap_text("Bo");
    until_asked();
    // The stored "+44 7700 900123" counts as 447700900123. Without the 44 the number is another
    // one and is refused, while the full row of digits below is accepted.
    answer(type_of<tb_phone_number>(), "7700900123");
    drive.until_text("That phone number is not right");
    confirm();
    drive.wait(1s);

    // The panel is centred on (640, 360) with half sizes of 320 and 180; 16 in from its top right
    // corner is (944, 196).
    drive.tap(Vec2{640 + 320 - 16, 360 - 180 + 16}); // The close button.
    drive.gone<gui_login_confirmation>();
    drive.wait(1s);
    EXPECT_FALSE(global().is_login);

    drive.tap_text("Bo");
    until_asked();
    answer(type_of<tb_phone_number>(), "447700900123");
    reach_town(drive);
    EXPECT_EQ(the<_player>().iUID, uid);
}

} // namespace
} // namespace wb
