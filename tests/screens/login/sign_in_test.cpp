#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/gui_simplify_login.hpp"
#include "support/learner.hpp"
#include "ui/fwd.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <gmock/gmock.h>

namespace wb {
namespace {

constexpr Vec2 register_button{936, 422};
constexpr Vec2 sign_in_button{936, 341};

class SignIn : public OnlineTest {
protected:
    void tap_when_ready(Driver& device, std::string_view text)
    {
        device.until_text(text);
        device.wait(0.9s);
        device.tap_text(text);
    }

    /// From the first-start choice to the e-mail form.
    void open_email_form(Driver& device)
    {
        tap_when_ready(device, "Continue");
        tap_when_ready(device, "Sign in with e-mail");
        device.until<tb_password>();
        device.wait(0.6s);
    }

    template <class Box>
    void fill(Driver& device, std::string_view text)
    {
        device.tap<Box>();
        device.type(text);
        device.key(Key::enter);
        device.wait(0.3s);
    }

    void register_as(Driver& device, std::string_view email, std::string_view password, std::string_view again)
    {
        tap_when_ready(device, "Register");
        device.until<tb_password_2>();
        device.wait(0.6s);
        fill<tb_player_name>(device, email);
        fill<tb_password>(device, password);
        fill<tb_password_2>(device, again);
        device.tap(register_button);
    }

    void sign_in_as(Driver& device, std::string_view email, std::string_view password)
    {
        fill<tb_player_name>(device, email);
        fill<tb_password>(device, password);
        device.tap(sign_in_button);
    }

    /// Answers the dialog that says it, and tells whether it was there.
    static bool explains(Driver& device, std::string_view message)
    {
        device.until<p_gui_user_confirm>();
        device.wait(1.2s);
        const bool shown = device.shows(message);
        device.key(Key::back);
        device.gone<p_gui_user_confirm>();
        return shown;
    }

    Json on_server(const std::string& column)
    {
        return server.db().value("SELECT " + column + " FROM players WHERE email = 'mia@example.com'");
    }

    Driver drive{online()};
};

TEST_F(SignIn, ALearnerRegistersByEmailAndFindsHerTownOnAnotherHome)
{
    open_email_form(drive);
    drive.shot("sign_in_email.png");
    register_as(drive, "mia@example.com", "tulips12", "tulips12");
    drive.until([] { return global().is_login; }, "the login");
    EXPECT_EQ(the<_player>().iUID, on_server("id"));
    EXPECT_EQ(on_server("password"), scp_hash_password("tulips12"));
    EXPECT_FALSE(on_server("is_guest").get<int>());
    drive.until_text("Skip"); // The story of a new town.

    Driver second{online()};
    open_email_form(second);
    sign_in_as(second, "mia@example.com", "tulips12");
    reach_town(second);
    EXPECT_EQ(the<_player>().iUID, on_server("id"));
    EXPECT_EQ(scp_get_account_string(current_account_index(), "email"), "mia@example.com");
    EXPECT_FALSE(exists<gui_simplify_login>());
}

TEST_F(SignIn, WhatIsTypedIsCheckedAndEachRefusalIsExplained)
{
    server.db().run("INSERT INTO players (email, password) VALUES ('mia@example.com', ?)",
                    {scp_hash_password("tulips12")});
    open_email_form(drive);

    const struct {
        const char* email;
        const char* password;
        const char* message;
    } refusals[] = {
        {"mia", "tulips12", "doesn't look like an e-mail"},
        {"mia@example.com", "tulip", "at least 6"},
        {"mia@example.com", "roses123", "don't match"},
    };
    for (const auto& refusal : refusals) {
        sign_in_as(drive, refusal.email, refusal.password);
        EXPECT_TRUE(explains(drive, refusal.message)) << refusal.message;
        EXPECT_TRUE(exists<gui_simplify_login>());
        for (p_btn_text_box* box : all<p_btn_text_box>()) box->text.clear();
    }

    register_as(drive, "ben@example.com", "tulips12", "tulips13");
    EXPECT_TRUE(explains(drive, "not the same"));
    drive.tap_text("Sign in");
    drive.wait(1s);
    drive.set_online(false);
    the<tb_player_name>().text.clear();
    sign_in_as(drive, "mia@example.com", "tulips12");
    EXPECT_TRUE(explains(drive, "needs the internet"));
    EXPECT_EQ(server.db().value("SELECT count(*) FROM players"), 1);
    EXPECT_FALSE(global().is_login);
}

TEST_F(SignIn, AnAddressWithoutAnAccountLeadsToTheRegisterFormWithIt)
{
    open_email_form(drive);
    sign_in_as(drive, "new@example.com", "tulips12");
    drive.until<tb_password_2>();
    EXPECT_EQ(the<tb_player_name>().text, "new@example.com");
    EXPECT_FALSE(drive.shows("Oops"));
}

} // namespace
} // namespace wb
