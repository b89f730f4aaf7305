/*
 * Links a guest's town to a school's seat, played against the local server. The fixture's
 * constructor makes the seat and opens the form through the settings, so a test starts on the
 * form; link() fills it and answers the warning, and explains() reads and closes the dialog that
 * comes back. What happened is then read from the device's account record, from the server's
 * tables and from the requests the server received.
 */
#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "local_server/handlers/schools.hpp"
#include "player/_player.hpp"
#include "screens/login/gui_simplify_login.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "support/learner.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/fwd.hpp"
#include "ui/text_input/text_boxes.hpp"

namespace wb {
namespace {

/// A guest in her town, on the school-link form that her settings open.
class SchoolLink : public OnlineTownTest {
protected:
    SchoolLink()
    {
        // The password holds '&', '=' and '+', which mean something of their own in a form-encoded
        // body. Sent unescaped, it would reach the server as another value.
        local::make_school_seat(server.db(), "ana@school.example", "p&s=1+2");
        drive.wait(1s);
        run_context_action(context_action::settings);
        tap_when_ready("Link a school");
        answer(true);
        drive.until<tb_password>();
        drive.wait(0.8s);
    }

    // Waits for the button by its type and not by its caption, so it serves the question before
    // the form as well as the warning after it.
    template <class Button = btn_gui_yes>
    void answer_with()
    {
        drive.until<Button>();
        drive.wait(1s);
        drive.tap<Button>();
        drive.wait(0.5s);
    }

    void answer(bool yes) { yes ? answer_with<btn_gui_yes>() : answer_with<btn_gui_no>(); }

    void tap_when_ready(std::string_view text)
    {
        drive.until_text(text);
        drive.wait(0.9s);
        drive.tap_text(text);
    }

    template <class Box>
    void fill(std::string_view text)
    {
        drive.tap<Box>();
        // Empties the box with one backspace for each unit of its text, so that link() can be used
        // again on a form that still holds the last try. The length is taken once, before the
        // first key, because the text shrinks while the loop runs.
        for (int left = static_cast<int>(the<Box>().text.size()); left > 0; --left) drive.key(Key::backspace);
        drive.type(text);
        drive.key(Key::enter);
        drive.wait(0.3s);
    }

    /// Types the seat, presses "Log in" and answers the warning.
    void link(std::string_view email, std::string_view password, bool yes = true)
    {
        fill<tb_player_name>(email);
        fill<tb_password>(password);
        drive.tap_text("Sign in");
        answer(yes);
    }

    bool explains(std::string_view message)
    {
        drive.until<p_gui_user_confirm>();
        drive.wait(1.2s);
        // Looked up while the dialog is still open, since the next key closes it. A dialog with
        // other words is closed too and gives false.
        const bool shown = drive.shows(message);
        drive.key(Key::back);
        drive.gone<p_gui_user_confirm>();
        return shown;
    }

    bool is_guest() const { return account_record(current_account_index()).standing.isGuest; }
    Json seat_holder() { return server.db().value("SELECT player FROM school_seats"); }
};

TEST_F(SchoolLink, AGuestTakesHerSeatWithAPasswordThatNeverRidesInAnAddress)
{
    drive.shot("school_link.png");
    EXPECT_TRUE(drive.shows("Mia"));
    link("ana@school.example", "p&s=1+2");
    drive.gone<gui_simplify_login>();

    EXPECT_EQ(seat_holder(), the<_player>().iUID);
    EXPECT_FALSE(is_guest());
    EXPECT_TRUE(account_record(current_account_index()).standing.is_online);
    EXPECT_EQ(server.db().value("SELECT is_guest FROM players"), 0);
    const auto sent = server.received("setAccountSchool.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].text("p"), "p&s=1+2");
    EXPECT_EQ(sent[0].body.find("p&s"), std::string::npos) << "the body encodes the password";

    // The record is the seat's, and the seat signs her in on another device.
    const int record = current_account_index();
    EXPECT_EQ(account_record(record).identity.email, "ana@school.example");
    EXPECT_EQ(account_record(record).identity.pass, scp_hash_password("p&s=1+2"));
    EXPECT_EQ(account_type_of(record), account_kind::email);
    // Copied before the second device starts, because the<_player>() at the end is asked about
    // that device's player.
    const UserId learner = the<_player>().iUID;
    Driver other{online()};
    for (const std::string_view step : {"Continue", "Sign in with e-mail"}) {
        other.until_text(step);
        other.wait(0.9s);
        other.tap_text(step);
    }
    other.until<tb_password>();
    other.wait(0.6s);
    other.tap<tb_player_name>();
    other.type("ana@school.example");
    other.key(Key::enter);
    other.wait(0.3s);
    other.tap<tb_password>();
    other.type("p&s=1+2");
    other.key(Key::enter);
    other.wait(0.3s);
    other.tap(Vec2{936, 341}); // Its sign-in button.
    reach_town(other);
    EXPECT_EQ(the<_player>().iUID, learner);
}

TEST_F(SchoolLink, OnlyTheSchoolsYesMakesTheGuestOneOfItsLearners)
{
    link("ana@school.example", "tulips12");
    EXPECT_TRUE(explains("ask your teacher"));
    EXPECT_TRUE(exists<gui_simplify_login>());
    EXPECT_TRUE(is_guest());
    // A seat that nobody holds has 0 as its player.
    EXPECT_EQ(seat_holder(), 0);

    link("ana@school.example", "p&s=1", false);
    EXPECT_EQ(requests_to("setAccountSchool.php"), 1);

    fill<tb_password>("p&s=");
    drive.tap_text("Sign in");
    answer(true);
    EXPECT_TRUE(explains("at least 6"));
    // The count stays at 1 from the first try on. The second try ended at the warning's no, and
    // "p&s=" has 4 characters, fewer than the 6 asked for, so it is refused without a request even
    // though the warning got a yes.
    EXPECT_EQ(requests_to("setAccountSchool.php"), 1);
}

TEST_F(SchoolLink, AServerThatNeverAnswersIsAskedAFewTimesAndTheGuestStaysWhole)
{
    // An answer that nobody can read reaches the panel as no answer at all.
    server.misbehave("setAccountSchool.php", {.reply = R"({"rtype": 0})"});
    link("ana@school.example", "p&s=1+2");
    EXPECT_TRUE(explains("server"));
    // Long enough for further tries to show themselves, so that 3 is the final count and not that
    // of a moment.
    drive.wait(30s);
    EXPECT_EQ(requests_to("setAccountSchool.php"), 3);
    EXPECT_TRUE(is_guest());
    EXPECT_TRUE(exists<gui_simplify_login>());

    server.behave("setAccountSchool.php");
    // The form still holds the address and the password, so pressing the button again is enough.
    drive.tap_text("Sign in");
    answer(true);
    drive.gone<gui_simplify_login>();
    EXPECT_FALSE(is_guest());
    EXPECT_EQ(seat_holder(), the<_player>().iUID);
}

} // namespace
} // namespace wb
