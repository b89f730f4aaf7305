/*
 * Plays signing in, registering and changing an account's details from the first tap to the
 * server's table, and reads the results from the screen, the device's account record and the local
 * server. SignIn holds the steps through the panel; they take the device as an argument where a
 * test starts a second one to show that the account works elsewhere. AccountDetails first turns a
 * guest into an e-mail account and opens her settings, and PhoneSignIn adds the steps with a code
 * sent to a number. the<>(), exists<>() and account_record() name no device, so such checks follow
 * the steps of the device they are about.
 */
#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "data/localisation/region_names.hpp"
#include "data/packages/archive.hpp"
#include "drive/virtual_device.hpp"
#include "local_server/database.hpp"
#include "local_server/handlers/accounts.hpp"
#include "player/_player.hpp"
#include "runtime/draw_text.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/gui_edit_account_detail.hpp"
#include "screens/login/gui_login_existing.hpp"
#include "screens/login/gui_new_phonenum_account.hpp"
#include "screens/login/gui_simplify_login.hpp"
#include "screens/settings/gui_new_settings.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/social/chat/gui_chat_screen.hpp"
#include "screens/social/fwd.hpp"
#include "screens/tutorial/fwd.hpp"
#include "support/accounts.hpp"
#include "support/front_door.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/fwd.hpp"
#include "ui/text_input/countries.hpp"
#include "ui/text_input/phone_boxes.hpp"
#include "ui/text_input/text_boxes.hpp"
#include "ui/text_input/ui_country_drop_list.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace wb {
namespace {

// Places on the screen, tapped where a caption is not used. The register form has one box more
// than the sign-in form and its button stands 81 lower, 422 against 341; on a guest's panel it is
// 44 lower still, at 466.
constexpr Vec2 register_button{936, 422};
constexpr Vec2 sign_in_button{936, 341};
constexpr Vec2 guest_register_button{936, 466};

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

    // Adds to what the box already holds, for nothing is cleared here. A caller that uses a box a
    // second time has to empty its text first.
    template <class Box>
    void fill(Driver& device, std::string_view text)
    {
        device.tap<Box>();
        device.type(text);
        device.key(Key::enter);
        device.wait(0.3s);
    }

    /// Albania for the number: by its name where the panel has a country box, else from the list under the dial code.
    void choose_albania(Driver& device)
    {
        device.game();
        if (exists<tb_country_code>()) {
            // The box may open with the device's own country in it, and "Albania" would be added
            // to that name.
            the<tb_country_code>().text.clear();
            return fill<tb_country_code>(device, "Albania");
        }
        device.tap<tb_country_phone_num>();
        tap_when_ready(device, "Albania");
        device.wait(0.8s);
    }

    // Starts on the sign-in form and ends with the tap, without waiting for an outcome, so the
    // caller can expect a login or a refusal. The repeated password is an argument of its own so
    // that a test can mistype it.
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

    // Needs the e-mail form to be open with its boxes empty, because fill() adds to them. As with
    // register_as(), the outcome is left to the caller.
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
        // Read before the back key, which takes the dialog away. A dialog with other words is
        // closed as well and gives false, so the test can go on from the panel.
        const bool shown = device.shows(message);
        device.key(Key::back);
        device.gone<p_gui_user_confirm>();
        return shown;
    }

    void sign_in_as_existing(std::string_view email, std::string_view password)
    {
        // An empty address leaves the box alone, for a panel that already carries the one typed
        // before.
        if (!email.empty()) fill<tb_player_name>(drive, email);
        fill<tb_password>(drive, password);
        drive.tap_text("Log in");
    }

    // The column's name is joined into the SQL text because a placeholder can stand for a value
    // but not for a name. Callers pass fixed names such as "id".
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

    // The second device has never seen this account and gets only the address and the password.
    // The same id on it shows that the server led it to the same player.
    Driver second{online()};
    open_email_form(second);
    sign_in_as(second, "mia@example.com", "tulips12");
    reach_town(second);
    EXPECT_EQ(the<_player>().iUID, on_server("id"));
    EXPECT_EQ(account_record(current_account_index()).identity.email, "mia@example.com");
    EXPECT_FALSE(exists<gui_simplify_login>());
}

// The page for a forgotten password is the server's; where no browser opens it the learner is told, and the server's
// reset, which the teacher runs in its place, gives her a password that signs her in.
TEST_F(SignIn, AForgottenPasswordIsToldWhenNoPageOpensAndTheServersResetSignsIn)
{
    server.db().run("INSERT INTO players (email, password) VALUES ('mia@example.com', ?)",
                    {scp_hash_password("tulips12")});
    open_email_form(drive);
    // Without a browser the address has to be told in a dialog; with one the same tap opens the
    // page and no dialog comes. The list of opened addresses holds it once at the end, so the
    // first tap opened nothing.
    drive.device().has_browser = false;
    drive.tap_text(localizedString("forgot_password"));
    EXPECT_TRUE(explains(drive, "http://" + localizedString("forgot_password_link")));
    drive.device().has_browser = true;
    drive.tap_text(localizedString("forgot_password"));
    drive.wait(1s);
    EXPECT_FALSE(exists<p_gui_user_confirm>());
    EXPECT_EQ(drive.device().opened_urls,
              std::vector<std::string>{"http://" + localizedString("forgot_password_link")});

    // The server's digest is the game's.
    ASSERT_TRUE(local::reset_password(server.db(), "mia@example.com",
                                      md5_hex(std::string("roses123") + local::game_digest_salt)));
    // The result tells whether the address has an account; this one has none.
    EXPECT_FALSE(local::reset_password(server.db(), "nobody@example.com", "digest"));
    sign_in_as(drive, "mia@example.com", "roses123");
    reach_town(drive);
    EXPECT_EQ(the<_player>().iUID, on_server("id"));
}

TEST_F(SignIn, WhatIsTypedIsCheckedAndEachRefusalIsExplained)
{
    server.db().run("INSERT INTO players (email, password) VALUES ('mia@example.com', ?)",
                    {scp_hash_password("tulips12")});
    open_email_form(drive);

    // "tulip" has 5 characters, one fewer than the rule asks for. "roses123" is long enough and
    // belongs to a known address, so it can fail only against the stored hash.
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
        // The next row types into the same boxes, and fill() would add to the refused text.
        for (p_btn_text_box* box : all<p_btn_text_box>()) box->text.clear();
    }

    register_as(drive, "ben@example.com", "tulips12", "tulips13");
    EXPECT_TRUE(explains(drive, "not the same"));
    drive.tap_text("Sign in");
    drive.wait(1s);
    drive.set_online(false);
    // The address typed on the register form may still stand in the box, and the new one would be
    // added to it.
    the<tb_player_name>().text.clear();
    sign_in_as(drive, "mia@example.com", "tulips12");
    EXPECT_TRUE(explains(drive, "needs the internet"));
    // The one player is the row inserted at the start, so neither the refusals nor the failed
    // registration made another.
    EXPECT_EQ(server.db().value("SELECT count(*) FROM players"), 1);
    EXPECT_FALSE(global().is_login);
}

TEST_F(SignIn, AnAddressWithoutAnAccountLeadsToTheRegisterFormWithIt)
{
    open_email_form(drive);
    sign_in_as(drive, "new@example.com", "tulips12");
    drive.until<tb_password_2>();
    // The address comes along to the register form, so she need not type it again. An unknown
    // address is a step on the way here and not an error, hence no "Oops" either.
    EXPECT_EQ(the<tb_player_name>().text, "new@example.com");
    EXPECT_FALSE(drive.shows("Oops"));
}

/// The back arrows on screen.
int back_arrows()
{
    // Hidden buttons do not count, since one that is put away can still exist with its icon. The
    // cast turns the range's difference type into the int that the checks compare.
    return static_cast<int>(std::ranges::count_if(all<btn_parent>(), [](const btn_parent* button) {
        return button->visible && button->icon == spr::glyph_back;
    }));
}

void tap_icon(Driver& device, Sprite icon)
{
    // The first visible match is tapped and a second one would go unnoticed, so the tests check
    // that back_arrows() is 1 before they tap the arrow.
    for (btn_parent* button : all<btn_parent>())
        if (button->visible && button->icon == icon) return device.tap(Ref<>(button));
    // ADD_FAILURE marks the test as failed but lets it run on, so later checks may fail as a
    // result of this one.
    ADD_FAILURE() << "no button with that icon";
}

void tap_back_arrow(Driver& device)
{
    tap_icon(device, spr::glyph_back);
}

/// The code's page has one way back, to the number, at the front door and from the town, and the e-mail beside it,
/// after which the corner's arrow is back. The back key still leaves the sign-in, as it does on the number's page.
TEST_F(SignIn, TheCodePageHasOneBackArrowAndItLeadsToTheNumber)
{
    // Leads from the number's page to the code's. It is run again after each way back to the
    // number, which also shows that the page can still be used then.
    const auto send_number = [&](Driver& device) {
        device.tap<tb_country_phone_num>();
        tap_when_ready(device, "Albania");
        device.wait(0.8s);
        fill<tb_phone_number>(device, "7700900123");
        device.tap_text("Next");
        device.until<tb_otp>();
        device.wait(1.5s);
    };
    tap_when_ready(drive, "Continue");
    drive.until<tb_phone_number>();
    drive.wait(1s);
    EXPECT_EQ(back_arrows(), 1) << "the corner's, out of the sign-in";
    send_number(drive);
    drive.shot("sign_in_code_back.png");
    // Still one in all, but a different one: the code's page shows its own and the corner's is put
    // away. A count of 2 would mean that both are on screen.
    EXPECT_EQ(back_arrows(), 1);
    tap_back_arrow(drive);
    drive.gone<tb_otp>();
    drive.until<tb_phone_number>();
    drive.wait(1.5s);
    EXPECT_EQ(back_arrows(), 1) << "the corner's again";
    send_number(drive);
    tap_icon(drive, spr::welcome_email);
    drive.until<tb_password>();
    drive.wait(1.5s);
    EXPECT_EQ(back_arrows(), 1) << "the corner's, which the code had put away";
    tap_icon(drive, spr::welcome_phone);
    drive.until<tb_phone_number>();
    drive.wait(1.5s);
    send_number(drive);
    drive.key(Key::back);
    drive.gone<gui_simplify_login>();

    Driver guest{online()};
    guest.skip_time(60s);
    start_in_town(guest, {.mayor = "Ana"});
    guest.wait(1s);
    run_context_action(context_action::register_guest);
    guest.until<tb_phone_number>();
    guest.wait(1.5s);
    send_number(guest);
    guest.shot("sign_in_guest_code_back.png");
    // ASSERT and not EXPECT, because the next step taps the arrow and has no meaning without it.
    ASSERT_EQ(back_arrows(), 1);
    tap_back_arrow(guest);
    guest.gone<tb_otp>();
    guest.until<tb_phone_number>();
}

TEST_F(SignIn, AGuestRegistersFromTheTownAndKeepsEverything)
{
    start_in_town(drive, {.mayor = "Ana", .cash = 320});
    // The id and the town are copied before she registers, to be compared with what she has
    // afterwards.
    const UserId uid = the<_player>().iUID;
    const std::string town = the<_player>().dTown;
    drive.wait(1s);

    run_context_action(context_action::register_guest);
    drive.until<tb_phone_number>();
    drive.wait(1.5s);
    drive.shot("sign_in_guest_phone.png");
    // Her own town's card heads the panel, not the front door's "Sign in": she is not signing into another account.
    EXPECT_TRUE(drive.shows("Ana"));
    // The whole label has to be "Sign in"; a longer text that merely contains these words would
    // not count.
    EXPECT_FALSE(std::ranges::any_of(drive.labels(), [](const Label& label) { return label.text == "Sign in"; }))
        << drive.dump();
    tap_when_ready(drive, "Register with e-mail");
    drive.until<tb_password_2>();
    drive.wait(0.6s);
    drive.shot("sign_in_guest.png");
    EXPECT_TRUE(drive.shows("Ana"));
    fill<tb_player_name>(drive, "ana@example.com");
    fill<tb_password>(drive, "tulips12");
    fill<tb_password_2>(drive, "tulips12");
    drive.tap(guest_register_button);
    drive.gone<gui_simplify_login>();

    // The query names no player, as the guest's row is the one expected. It keeps her id and now
    // has the address, the hash and is_guest 0, so she was registered in place and not as a second
    // player.
    const Json row = server.db().row("SELECT id, email, password, is_guest FROM players");
    EXPECT_EQ(
        row,
        (Json{
            {"id", uid}, {"email", "ana@example.com"}, {"password", scp_hash_password("tulips12")}, {"is_guest", 0}}));
    const int record = current_account_index();
    EXPECT_EQ(account_record(record).identity.email, "ana@example.com");
    EXPECT_EQ(account_record(record).identity.pass, scp_hash_password("tulips12"));
    EXPECT_FALSE(account_record(record).standing.isGuest);
    EXPECT_EQ(the<_player>().iUID, uid);
    EXPECT_EQ(the<_player>().iCash, 320);
    EXPECT_EQ(the<_player>().dTown, town);

    // The town is hers on any device now.
    Driver second{online()};
    open_email_form(second);
    sign_in_as(second, "ana@example.com", "tulips12");
    reach_town(second);
    // This device never held the account, so the id and the 320 in cash have come to it from the
    // server.
    EXPECT_EQ(the<_player>().iUID, uid);
    EXPECT_EQ(the<_player>().iCash, 320);
}

TEST_F(SignIn, AGuestWhoseAddressIsTakenStaysAGuestWithHerTown)
{
    start_in_town(drive, {.cash = 50});
    // The password is a plain "x" because nobody signs in with this row; it only has to occupy the
    // address.
    server.db().run("INSERT INTO players (email, password) VALUES ('taken@example.com', 'x')");
    // Whatever address the guest's record holds now is kept, to show later that the refused one
    // did not replace it.
    const std::string email = account_record(current_account_index()).identity.email;
    drive.wait(1s);

    run_context_action(context_action::register_guest);
    tap_when_ready(drive, "Register with e-mail");
    drive.until<tb_password_2>();
    drive.wait(0.6s);
    fill<tb_player_name>(drive, "taken@example.com");
    fill<tb_password>(drive, "tulips12");
    fill<tb_password_2>(drive, "tulips12");
    drive.tap(guest_register_button);
    EXPECT_TRUE(explains(drive, "has an account already"));

    EXPECT_TRUE(exists<gui_simplify_login>());
    EXPECT_EQ(account_record(current_account_index()).identity.email, email);
    EXPECT_TRUE(account_record(current_account_index()).standing.isGuest);
    EXPECT_EQ(the<_player>().iCash, 50);
}

/// The address's first answer comes after the panel gave up on it and the learner sent it again: it is not taken for
/// the answer of the password that follows, which the server refuses.
TEST_F(SignIn, AnAnswerThatComesAfterItsRequestWasSentAgainIsNotTakenForTheNextOne)
{
    start_in_town(drive, {.cash = 50});
    const std::string pass = account_record(current_account_index()).identity.pass;
    drive.wait(1s);
    // The first answer about the address takes 8 seconds, longer than the panel waits, and times =
    // 1 lets the repeated request be answered normally. The password's refusal then takes 5
    // seconds, which leaves its request open while the late answer arrives. Taken for the
    // password's, that answer would pass as a yes.
    server.misbehave("setReplaceEmail.php", {.delay = 8s, .times = 1});
    server.misbehave("setReplacePassword.php", {.delay = 5s, .reply = R"({"rtype": 131, "bDone": 0})"});

    run_context_action(context_action::register_guest);
    tap_when_ready(drive, "Register with e-mail");
    drive.until<tb_password_2>();
    drive.wait(0.6s);
    fill<tb_player_name>(drive, "ana@example.com");
    fill<tb_password>(drive, "tulips12");
    fill<tb_password_2>(drive, "tulips12");
    drive.tap(guest_register_button);
    EXPECT_TRUE(explains(drive, "The server has a problem"));
    drive.tap(guest_register_button);
    EXPECT_TRUE(explains(drive, "has an account already"));

    // One request that the panel gave up on and one that the learner sent again.
    EXPECT_EQ(requests_to("setReplaceEmail.php"), 2);
    EXPECT_TRUE(exists<gui_simplify_login>());
    EXPECT_TRUE(account_record(current_account_index()).standing.isGuest);
    // The old hash has to stay although the address was accepted, because the device may change
    // its record only when the password is accepted too.
    EXPECT_EQ(account_record(current_account_index()).identity.pass, pass);
    EXPECT_EQ(the<_player>().iCash, 50);
}

// Whichever way a learner comes to the sign-in panel, a phone's dial code starts as the country the phone is in, and a
// computer, which cannot tell, leaves it to her; a guest in her town is offered to register by e-mail, not to sign in.
TEST_F(SignIn, APhoneStartsTheDialCodeWithItsCountryAndAComputerLeavesItToTheLearner)
{
    enum class Way { front_door, chat, town };
    // Brings a fresh device to the number's page by one of the three ways, so that the checks
    // after it can be the same for all of them.
    const auto open = [](Driver& device, Way way) {
        if (way == Way::front_door) {
            reach_front_door(device);
            device.until_text("Continue");
            device.wait(0.9s);
            device.tap_text("Continue");
        } else {
            start_in_town(device);
            device.wait(2s);
            if (way == Way::chat) {
                device.tap<btn_social_control>();
                // The chat screen can exist before its register button does, so both are waited
                // for; only then is there something to tap.
                device.until([] { return exists<gui_chat_screen>() && the<gui_chat_screen>().register_button; },
                             "the chat's offer to register");
                device.wait(1.5s);
                device.tap(Ref<>(the<gui_chat_screen>().register_button));
            } else {
                run_context_action(context_action::register_guest);
            }
        }
        device.until<tb_phone_number>(10s);
        device.wait(1.5s);
    };
    // Two profiles by three ways make six devices. Each is started anew, because the profile goes
    // in with the options a Driver is built from.
    for (const auto profile : {LaunchOptions::Profile::pc, LaunchOptions::Profile::phone})
        for (const Way way : {Way::front_door, Way::chat, Way::town}) {
            const bool phone = profile == LaunchOptions::Profile::phone;
            // Names the combination in a failure. The way is printed as its number, so "phone by
            // way 2" is a phone that came from the town.
            SCOPED_TRACE(fmt::format("{} by way {}", phone ? "phone" : "pc", static_cast<int>(way)));
            DriverOptions options;
            options.device = profile;
            Driver device{online(options)};
            // Set on both profiles and before the panel opens. The phone's box must turn "in" into
            // 91, while the computer's must stay empty although its device has the same code.
            device.device().country_code = "in";
            open(device, way);
            EXPECT_EQ(the<tb_country_phone_num>().text, phone ? "91" : "");
            const bool guest = way != Way::front_door;
            EXPECT_TRUE(device.shows(guest ? "Register with e-mail" : "Sign in with e-mail")) << device.dump();
            EXPECT_FALSE(device.shows(guest ? "Sign in with e-mail" : "Register with e-mail"));
        }
}

// The back key closes the window on top: the country list, and not the sign-in under it; and nothing is picked.
TEST_F(SignIn, TheBackKeyClosesTheCountryListAloneAndPicksNoCountry)
{
    tap_when_ready(drive, "Continue");
    drive.until<tb_phone_number>(10s);
    drive.wait(1.5s);
    drive.tap<tb_country_phone_num>();
    // The list may exist and still be closed, so its flag is asked as well. For the same reason
    // the check after the back key reads the flag and does not expect the list to be gone.
    drive.until([] { return exists<ui_country_drop_list>() && !the<ui_country_drop_list>().closed; }, "the list");
    drive.wait(1s);
    drive.key(Key::back);
    drive.wait(1.5s);
    EXPECT_TRUE(the<ui_country_drop_list>().closed);
    EXPECT_TRUE(exists<gui_simplify_login>());
    EXPECT_EQ(the<tb_country_phone_num>().text, "");
    // With the list closed, the panel is the window on top, and the same key now closes that.
    drive.key(Key::back);
    drive.gone<gui_simplify_login>();
}

TEST_F(SignIn, ALearnerWhoLeavesAsAGuestGetsOneNewTownAndTheStory)
{
    tap_when_ready(drive, "Continue");
    tap_when_ready(drive, "Play as a guest");
    drive.until<gui_prologue>();
    drive.until([] { return global().is_login; }, "the login");
    EXPECT_FALSE(exists<gui_simplify_login>());
    // One guest on the server and one account on the device: the sign-in panel she left must not
    // have made another beside the town she plays.
    EXPECT_EQ(server.db().value("SELECT count(*) FROM players WHERE is_guest = 1"), 1);
    EXPECT_EQ(scp_get_number_of_accounts(), 1);
}

TEST_F(SignIn, ThePanelsLabelsStandClearOfTheirButtonsEndsInEachLanguage)
{
    for (const char* language : {"en", "es", "hi"}) {
        scp_set_lang(language);
        tap_when_ready(drive, localizedString("continue"));
        drive.until<gui_simplify_login>();
        drive.wait(1.5s);
        // IsEmpty lets a failure print the list of labels that stand too close, not just the fact
        // that there are some.
        EXPECT_THAT(crowded_labels(drive, the<gui_simplify_login>()), testing::IsEmpty()) << language;
        // The panel is closed at the end of each turn, so the next language finds it built anew
        // with its own texts.
        drive.key(Key::back);
        drive.gone<gui_simplify_login>();
    }
    scp_set_lang("en");
}

TEST_F(SignIn, AGuestsRegisterPanelKeepsItsLabelsClearOfTheirButtonsEndsInEachLanguage)
{
    start_in_town(drive, {});
    for (const char* language : {"en", "es", "hi"}) {
        scp_set_lang(language);
        // A guest in her town has no "Continue" to tap, so the panel is opened by its action,
        // after the language is set.
        run_context_action(context_action::register_guest);
        drive.until<tb_phone_number>();
        drive.wait(1.5s);
        // "Registrarse con correo" beside its envelope had run to the button's right end.
        EXPECT_THAT(crowded_labels(drive, the<gui_simplify_login>()), testing::IsEmpty()) << language;
        drive.key(Key::back);
        drive.gone<gui_simplify_login>();
    }
    scp_set_lang("en");
}

TEST_F(SignIn, BackFromTheSignInLeadsToTheFirstChoiceAgain)
{
    tap_when_ready(drive, "Continue");
    drive.until<gui_simplify_login>();
    drive.wait(1.5s);
    drive.key(Key::back);
    drive.gone<gui_simplify_login>();
    drive.until_text("New town");
    EXPECT_FALSE(exists<gui_prologue>());
    // Looking at the sign-in and going back must leave no guest behind; an account is made only
    // when she chooses to play.
    EXPECT_EQ(scp_get_number_of_accounts(), 0);
}

/// An e-mail account in its town, with the settings window open on its account tab.
class AccountDetails : public SignIn {
protected:
    // The guest registers through the panel instead of being written into the tables, so the
    // device's record and the server's row come from the same steps. This costs one request to
    // setReplacePassword.php before a test begins, which a count in a test has to include.
    AccountDetails()
    {
        start_in_town(drive, {.mayor = "Ana"});
        drive.wait(1s);
        run_context_action(context_action::register_guest);
        tap_when_ready(drive, "Register with e-mail");
        drive.until<tb_password_2>();
        drive.wait(0.6s);
        fill<tb_player_name>(drive, "ana@example.com");
        fill<tb_password>(drive, "tulips12");
        fill<tb_password_2>(drive, "tulips12");
        drive.tap(guest_register_button);
        drive.gone<gui_simplify_login>();
        drive.wait(1s);
        the<_player>().account_type = "Email";
        run_context_action(context_action::settings);
        drive.until_text("Change password");
        drive.wait(1s);
    }

    // The window asks in two steps: the present password first, and the two boxes for the new one
    // only after it is accepted. With a wrong present password the wait for tb_password_2 would
    // not be met, so that case is played by hand in its test. The dialog after "Confirm" is left
    // to the caller.
    void change_password(std::string_view now, std::string_view wanted)
    {
        tap_when_ready(drive, "Change password");
        drive.until<tb_password>();
        drive.wait(0.5s);
        fill<tb_password>(drive, now);
        drive.tap_text("Next");
        drive.until<tb_password_2>();
        drive.wait(0.5s);
        fill<tb_password>(drive, wanted);
        fill<tb_password_2>(drive, wanted);
        drive.tap_text("Confirm");
    }
};

TEST_F(AccountDetails, TheNewEmailAndPasswordSignInOnAnotherHome)
{
    drive.shot("settings_account.png");
    change_password("tulips12", "roses123");
    EXPECT_TRUE(explains(drive, "Done!"));
    EXPECT_EQ(account_record(current_account_index()).identity.pass, scp_hash_password("roses123"));

    tap_when_ready(drive, "Change e-mail");
    drive.until<tb_player_name>();
    drive.wait(0.5s);
    fill<tb_player_name>(drive, "ana.new@example.com");
    drive.shot("edit_account_email.png");
    drive.tap_text("Confirm");
    EXPECT_TRUE(explains(drive, "Done!"));
    EXPECT_EQ(account_record(current_account_index()).identity.email, "ana.new@example.com");
    EXPECT_FALSE(exists<gui_edit_account_detail>());

    Driver second{online()};
    open_email_form(second);
    // The new address and the new password are used together, so this fails if either of them
    // reached only the first device's record.
    sign_in_as(second, "ana.new@example.com", "roses123");
    reach_town(second);
    EXPECT_EQ(account_record(current_account_index()).identity.email, "ana.new@example.com");
}

TEST_F(AccountDetails, AStepOfOneBoxStandsItMidwayBetweenItsLineAndItsButtons)
{
    tap_when_ready(drive, "Change password");
    drive.until<tb_password>();
    drive.wait(1s);
    const std::vector<Label> labels = drive.labels();
    // The projection compares the text of each label, so the line is found by its whole wording in
    // the current language. The assertion after it keeps the iterator from being read when there
    // is no such label.
    const auto line = std::ranges::find(labels, localizedString("old_pass"), &Label::text);
    ASSERT_NE(line, labels.end()) << drive.dump();
    // Stays empty when no visible button says "Next", and the assertion below stops the test
    // before it is read.
    std::optional<Rect> next;
    for (btn_parent* button : all<btn_parent>())
        if (button->visible && button->text == "Next") next = drive.box(*button);
    ASSERT_TRUE(next) << drive.dump();
    // The lone box stood right under its line, over an empty band as tall as a second box and more.
    const Rect box = drive.box(the<tb_password>());
    // y grows downwards, so each gap is an upper edge minus the lower edge above it. With the line
    // ending at 300, the box from 340 to 400 and the button starting at 450, the gaps are 40 and
    // 50; they differ by 10, which is under 30 and passes.
    const double above = box.y - line->area.bottom();
    const double below = next->y - box.bottom();
    EXPECT_LT(std::abs(above - below), 30) << above << " px above the box, " << below << " below it";
}

TEST_F(AccountDetails, NothingChangesWithoutTheServersYes)
{
    tap_when_ready(drive, "Change password");
    drive.until<tb_password>();
    drive.wait(0.5s);
    // Seven characters satisfy the rule of at least 6, so the refusal can only be that this is not
    // her password.
    fill<tb_password>(drive, "tulips1");
    drive.tap_text("Next");
    EXPECT_TRUE(explains(drive, "not the same"));
    drive.wait(0.5s);
    drive.tap_text("Cancel");
    drive.gone<gui_edit_account_detail>();
    drive.wait(1s);

    drive.set_online(false);
    // The first step passes without a connection, as the helper has to reach the boxes for the new
    // password. The refusal comes at "Confirm", where the server is needed.
    change_password("tulips12", "roses123");
    EXPECT_TRUE(explains(drive, "needs the internet"));
    EXPECT_EQ(requests_to("setReplacePassword.php"), 1); // The guest's registration only.
    EXPECT_EQ(account_record(current_account_index()).identity.pass, scp_hash_password("tulips12"));
}

/// The e-mail account takes a phone number with a code sent to it, a wrong code first, and then signs in by that
/// number on another home. A number that has an account is never sent a code.
TEST_F(AccountDetails, AnEmailAccountAddsAPhoneNumberAndSignsInByItOnAnotherHome)
{
    // This is the number that the panel makes of Albania's 355 and "7700900555", so it is taken
    // before she tries it.
    server.db().run("INSERT INTO players (phone, phone_key) VALUES ('+3557700900555', 'theirs')");
    const auto send_number = [&](Driver& device, std::string_view number) {
        choose_albania(device);
        // A refused number is still in the box when the next one is typed, and fill() would join
        // the two.
        the<tb_phone_number>().text.clear();
        fill<tb_phone_number>(device, number);
        device.tap_text("Next");
    };
    // Reads the code from the server's table, in place of the message that would bring it to the
    // phone.
    const auto code_for = [&](std::string_view phone) {
        return server.db().value("SELECT code FROM sms_codes WHERE phone = ?", {std::string(phone)}).get<std::string>();
    };
    tap_when_ready(drive, "Add phone number");
    drive.until<tb_phone_number>();
    drive.wait(1s);
    drive.shot("add_phone_number.png");
    send_number(drive, "7700900555");
    EXPECT_TRUE(explains(drive, "belongs to another account"));
    // The server is asked whether the number is taken before a code is requested, so a taken
    // number costs no message.
    EXPECT_EQ(requests_to("generateSMSKey.php"), 0);

    send_number(drive, "7700900321");
    drive.until<tb_otp>();
    drive.wait(0.6s);
    drive.shot("add_phone_code.png");
    const std::string code = code_for("+3557700900321");
    // Wrong whatever the code is: "1111", unless that happens to be the right one, and then
    // "2222".
    fill<tb_otp>(drive, code == "1111" ? "2222" : "1111");
    drive.tap_text("Confirm");
    EXPECT_TRUE(explains(drive, "wrong or too old"));
    EXPECT_TRUE(account_record(current_account_index()).identity.phone_number.empty());
    // The wrong code is still in the box; without this the right one would be typed after it and
    // make eight digits.
    the<tb_otp>().text.clear();
    fill<tb_otp>(drive, code);
    drive.tap_text("Confirm");
    EXPECT_TRUE(explains(drive, "sign in with it too"));
    drive.gone<gui_edit_account_detail>();
    EXPECT_FALSE(exists<tb_otp>() || exists<tb_phone_number>());
    EXPECT_EQ(account_record(current_account_index()).identity.phone_number, "+3557700900321");
    EXPECT_EQ(server.db().value("SELECT phone FROM players WHERE email = 'ana@example.com'"), "+3557700900321");
    EXPECT_TRUE(drive.shows("Change phone number")); // The settings offer to change it now.

    const Json ana = server.db().value("SELECT id FROM players WHERE email = 'ana@example.com'");
    Driver second{online()};
    tap_when_ready(second, "Continue");
    second.until<tb_phone_number>();
    second.wait(0.6s);
    send_number(second, "7700900321");
    second.until<tb_otp>();
    second.wait(0.6s);
    // The code is looked up again, because this device's own request had one sent.
    fill<tb_otp>(second, code_for("+3557700900321"));
    second.tap_text("Next");
    reach_town(second);
    EXPECT_EQ(the<_player>().iUID, ana);
}

/// A new number goes out with the country the panel shows: the device's own, or none when the list lacks it.
TEST_F(AccountDetails, ANewNumberGoesOutWithTheCountryThePanelShows)
{
    // Types a number without touching the country, so the country can come only from the device.
    // The device's code has to be set before this runs, for the panel takes it up when it opens.
    const auto open_panel = [&] {
        tap_when_ready(drive, "Add phone number");
        drive.until<tb_phone_number>();
        drive.wait(1s);
        fill<tb_phone_number>(drive, "2025550123");
    };
    // No country in the list has this code, so the panel shows no dial code and not even a bare
    // plus.
    drive.device().country_code = "zz";
    open_panel();
    EXPECT_FALSE(drive.shows("+"));
    drive.tap_text("Next");
    EXPECT_TRUE(explains(drive, "Choose your country first"));
    // The number is held back before the first request, the one that asks whether it is taken.
    EXPECT_EQ(requests_to("getExistPhoneStatus.php"), 0);
    drive.key(Key::back);
    drive.gone<gui_new_phonenum_account>();
    drive.wait(1s);

    drive.device().country_code = "us";
    open_panel();
    EXPECT_TRUE(drive.shows("United States"));
    EXPECT_TRUE(drive.shows("+1"));
    drive.shot("add_phone_country.png");
    drive.tap_text("Next");
    drive.until([&] { return requests_to("getExistPhoneStatus.php") == 1; }, "the number's check");
    // "+1" and "2025550123" joined, just as the panel showed the country; the number alone would
    // be read with other first digits as its dial code.
    EXPECT_EQ(server.received("getExistPhoneStatus.php").back().fields.at("phone"), "+12025550123");
}

/// The number's country is named in the learner's language; what is sent is the same dialling code.
TEST_F(AccountDetails, TheCountryOfANewNumberIsNamedInTheLearnersLanguage)
{
    for (const char* language : {"es", "hi"}) {
        // The window is opened anew in the language, as after a restart.
        destroy_all<gui_new_settings>();
        drive.wait(1s);
        scp_set_lang(language);
        run_context_action(context_action::settings);
        tap_when_ready(drive, localizedString("add_phone_number"));
        drive.until<tb_country_code>();
        drive.wait(1s);
        // Nothing was typed yet: the box opens with the device's country, already named in the
        // language just set.
        EXPECT_EQ(the<tb_country_code>().text, region_name("US", language));
        the<tb_country_code>().text.clear();
        fill<tb_country_code>(drive, region_name("AL", language));
        // Either language's name for Albania has to lead to the same 355, as the dial code is what
        // goes into the number.
        EXPECT_EQ(the<tb_country_phone_num>().text, "355");
        drive.shot(fmt::format("add_phone_{}.png", language));
        // The longest name by its drawn width at size 28, not by its count of letters, since
        // letters differ in width. It is put into the box for the picture alone, which shows
        // whether it fits.
        const auto longest = std::ranges::max(
            country_table(), {}, [](const Country& country) { return measure_text(country.name, {.size = 28}).x; });
        the<tb_country_code>().text = longest.name;
        drive.wait(0.2s);
        drive.shot(fmt::format("add_phone_longest_{}.png", language));
        drive.key(Key::back);
        drive.gone<gui_new_phonenum_account>();
        drive.wait(1s);
    }
}

/// A code that is not four digits is sent nowhere; a code whose key the server no longer knows leads back to the
/// number, and the account keeps having no number.
TEST_F(AccountDetails, APhoneCodeOfTheWrongLengthOrALostKeyChangesNothing)
{
    tap_when_ready(drive, "Add phone number");
    drive.until<tb_phone_number>();
    drive.wait(1s);
    choose_albania(drive);
    fill<tb_phone_number>(drive, "7700900321");
    drive.tap_text("Next");
    drive.until<tb_otp>();
    drive.wait(0.6s);
    for (const char* code : {"123", "12345"}) {
        // Written straight into the box, so that three and five digits reach "Confirm" exactly as
        // they are.
        the<tb_otp>().text = code;
        drive.tap_text("Confirm");
        EXPECT_TRUE(explains(drive, "four numbers")) << code;
    }
    EXPECT_EQ(requests_to("authSMS.php"), 0);

    // Emptying the key plays the part of one that the server no longer knows. "1234" has the right
    // length, so the length cannot be what is refused this time.
    the<gui_new_phonenum_account>().tempKey.clear();
    the<tb_otp>().text.clear();
    fill<tb_otp>(drive, "1234");
    drive.tap_text("Confirm");
    EXPECT_TRUE(explains(drive, "went wrong with the code"));
    drive.until<tb_phone_number>();
    EXPECT_FALSE(exists<tb_otp>());
    EXPECT_TRUE(account_record(current_account_index()).identity.phone_number.empty());
    EXPECT_EQ(server.db().value("SELECT phone FROM players WHERE email = 'ana@example.com'"), "");
}

TEST_F(SignIn, AGuestBringsHerAccountInFromTheImportOfferAndIsAskedAgainAfterAWrongPassword)
{
    server.db().run("INSERT INTO players (email, password, chat_name) VALUES ('mia@example.com', ?, 'Mia')",
                    {scp_hash_password("tulips12")});
    start_in_town(drive);
    run_context_action(context_action::import_offer);
    tap_when_ready(drive, "Import");
    drive.until<gui_login_existing>();
    drive.until<tb_password>();
    drive.wait(1s);
    drive.shot("login_existing.png");
    // Five characters, one short of the rule, so this refusal comes before the password is
    // compared with anything.
    sign_in_as_existing("mia@example.com", "tulip");
    EXPECT_TRUE(explains(drive, "at least 6"));
    // Only the password is emptied. The address stays in its box, and the empty first argument
    // below leaves it there.
    the<tb_password>().text.clear();
    sign_in_as_existing("", "roses123");
    EXPECT_TRUE(explains(drive, "don't match"));
    drive.until<tb_password>();
    drive.wait(1s);
    // After the server's refusal the panel asks again with the address still filled in, so only
    // the password has to be typed.
    EXPECT_EQ(the<tb_player_name>().text, "mia@example.com");
    sign_in_as_existing("", "tulips12");
    reach_town(drive);
    EXPECT_EQ(the<_player>().iUID, on_server("id"));
    drive.gone<gui_login_existing>();
}

class PhoneSignIn : public SignIn {
protected:
    /// From the first-start choice to the code view.
    void send_number(Driver& device)
    {
        tap_when_ready(device, "Continue");
        device.until<tb_phone_number>();
        device.wait(0.6s);
        device.tap<tb_country_phone_num>();
        tap_when_ready(device, "Albania");
        device.wait(0.8s);
        // With Albania's 355 this makes +3557700900123, the number that sent_code() and
        // owner_of_number() look for. Another number here would leave both without a row.
        fill<tb_phone_number>(device, "7700900123");
        device.tap_text("Next");
        device.until<tb_otp>();
        device.wait(0.6s);
    }

    void type_code(Driver& device, const std::string& code)
    {
        // The last wrong code stays in the box, and the new one would be typed after it.
        the<tb_otp>().text.clear();
        fill<tb_otp>(device, code);
        device.tap_text("Next");
    }

    std::string sent_code()
    {
        return server.db().value("SELECT code FROM sms_codes WHERE phone = '+3557700900123'").get<std::string>();
    }

    // Null as long as no player has the number, which is how the tests see that a wrong code made
    // no account.
    Json owner_of_number()
    {
        return server.db().row("SELECT id, phone_key, is_guest FROM players WHERE phone = '+3557700900123'");
    }
};

// The dial-code box starts empty on a computer; the number alone must not be sent as if its first digits were one.
TEST_F(PhoneSignIn, ANumberWithoutItsCountryIsNotSent)
{
    tap_when_ready(drive, "Continue");
    drive.until<tb_phone_number>();
    drive.wait(0.6s);
    // ASSERT, because the rest shows something only when the box starts empty.
    ASSERT_TRUE(the<tb_country_phone_num>().text.empty());
    EXPECT_FALSE(drive.shows("+")) << "a box that names no country shows none";
    fill<tb_phone_number>(drive, "2025550123");
    drive.tap_text("Next");
    EXPECT_TRUE(explains(drive, "Choose your country first"));
    EXPECT_FALSE(exists<tb_otp>());
    // No code and no player: the number was stopped on the device, and no guest was made on the
    // way either.
    EXPECT_EQ(server.db().value("SELECT count(*) FROM sms_codes"), 0);
    EXPECT_EQ(server.db().value("SELECT count(*) FROM players"), 0);
}

TEST_F(PhoneSignIn, ANewNumberBecomesTheAccountOfItsGuestAndSignsInOnAnotherHome)
{
    send_number(drive);
    drive.shot("sign_in_code.png");
    const std::string code = sent_code();
    type_code(drive, code == "1111" ? "2222" : "1111");
    EXPECT_TRUE(explains(drive, "wrong or too old"));
    EXPECT_TRUE(owner_of_number().is_null());

    type_code(drive, code);
    drive.gone<gui_simplify_login>();
    const Json owner = owner_of_number();
    ASSERT_FALSE(owner.is_null());
    EXPECT_EQ(owner["is_guest"], 0);
    EXPECT_EQ(the<_player>().iUID, owner["id"]);
    // The device keeps the phone_key of the server's row as its permanent key, where an e-mail
    // account keeps the hash of its password.
    EXPECT_EQ(account_record(current_account_index()).identity.permanent_key, owner["phone_key"]);
    EXPECT_FALSE(account_record(current_account_index()).standing.isGuest);

    Driver second{online()};
    send_number(second);
    // The second home asks for a code itself and uses the one sent then. It gets nothing from the
    // first device, so the same id comes from the number alone.
    type_code(second, sent_code());
    reach_town(second);
    EXPECT_EQ(the<_player>().iUID, owner["id"]);
}

// Ten wrong codes open nothing and each after the first few makes the next wait; the owner's right one, once that
// wait of a few seconds has passed, still signs her in.
TEST_F(PhoneSignIn, ACodeCannotBeGuessedByTryingButItsOwnerGetsIn)
{
    send_number(drive);
    // The number it was sent to: the plus and two digits, then groups of four.
    EXPECT_TRUE(drive.shows("+35 5770 0900 123"));
    const std::string code = sent_code();
    for (int guess = 0; guess < 10; ++guess) {
        // Counts on from the right code, so that none of the ten guesses can hit it. For 9995 they
        // are 9996 to 9999 and then 0000 to 0005; the remainder wraps them round and {:04} keeps
        // the leading zeros.
        type_code(drive, fmt::format("{:04}", (std::stoi(code) + 1 + guess) % 10000));
        // Called to close the dialog. Its result is not checked, so a guess that is answered in
        // other words does not fail the test.
        explains(drive, "wrong or too old");
    }
    EXPECT_TRUE(owner_of_number().is_null());
    // Outlasts the wait that the wrong codes have built up; before that even the right code could
    // be turned away.
    drive.wait(6s);
    type_code(drive, code);
    drive.gone<gui_simplify_login>();
    EXPECT_FALSE(owner_of_number().is_null());
}

TEST_F(PhoneSignIn, APhoneAccountChangesItsNumberFromTheSettingsWithACodeSentToTheNewOne)
{
    reach_front_door(drive);
    // The same id, number and key go into the server's table and into the device's record, so the
    // tile signs her in by the key without a code.
    const UserId mine = server.db().insert("INSERT INTO players (phone, phone_key, chat_name) VALUES (?, ?, ?)",
                                           {"+3557700900123", "key-of-pia", "Pia"});
    change_account(store_account(mine, "Pia"), [](AccountRecord& record) {
        record.identity.phone_number = "+3557700900123";
        record.identity.permanent_key = "key-of-pia";
        record.identity.account_type = account_kind::phone;
        // Turns off the prompts to register and to rate and marks the login reward as just given,
        // so that no window of theirs covers the settings button.
        record.prompts = {.skip_register_popup = true};
        record.logins.LastLoginReward = record.logins.LastResetTime = unix_time();
        record.rating.b_should_rate = false;
    });
    drive.restart();
    reach_profiles(drive);
    drive.wait(1s);
    drive.tap_text("Pia");
    reach_town(drive);
    ASSERT_EQ(the<_player>().iUID, mine);
    server.db().run("INSERT INTO players (phone, phone_key) VALUES ('+3557700900555', 'theirs')");

    // Goes the whole way from the town to the number's check. It needs the town free of windows,
    // which is why both the panel and the settings are closed after the first try.
    const auto change_to = [&](std::string_view number) {
        drive.wait(1s);
        drive.tap<btn_open_settings>();
        drive.until<gui_new_settings>();
        drive.wait(1.2s);
        tap_when_ready(drive, "Change phone number");
        drive.until<tb_phone_number>();
        drive.wait(1s);
        drive.tap<tb_country_phone_num>();
        tap_when_ready(drive, "Albania");
        drive.wait(0.8s);
        fill<tb_phone_number>(drive, number);
        drive.tap_text("Next");
    };
    change_to("7700900555");
    EXPECT_TRUE(explains(drive, "belongs to another account"));
    // The panel is 811 by 478 around (640, 360); 20 in from its top right corner is (1025.5, 141).
    // Dividing by 2.0 keeps the half of the odd width.
    drive.tap(Vec2{640 + 811 / 2.0 - 20, 360 - 478 / 2.0 + 20}); // The panel's close button.
    drive.gone<gui_simplify_login>();
    drive.key(Key::back);
    drive.gone<gui_new_settings>();

    change_to("7700900999");
    drive.until<tb_otp>();
    drive.wait(0.6s);
    drive.shot("phone_change_code.png");
    fill<tb_otp>(drive,
                 server.db().value("SELECT code FROM sms_codes WHERE phone = '+3557700900999'").get<std::string>());
    drive.tap_text("Confirm");
    EXPECT_TRUE(explains(drive, "new phone number is saved"));
    // Only the panel closes after the number is saved; the settings window it was opened from has
    // to be there still, as the last check shows.
    drive.gone<gui_simplify_login>();
    EXPECT_EQ(account_record(current_account_index()).identity.phone_number, "+3557700900999");
    // Looked up by id, so the new number is seen on her old row and not on a new player.
    EXPECT_EQ(server.db().value("SELECT phone FROM players WHERE id = ?", {mine}), "+3557700900999");
    EXPECT_TRUE(exists<gui_new_settings>());
}

} // namespace
} // namespace wb
