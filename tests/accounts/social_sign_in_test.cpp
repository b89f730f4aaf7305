#include "accounts/_Google.hpp"
#include "accounts/_facebook.hpp"
#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "accounts/sign_in_services.hpp"
#include "core/globals.hpp"
#include "local_server/database.hpp"
#include "local_server/handlers/service_tokens.hpp"
#include "player/_player.hpp"
#include "runtime/state.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/gui_link_facebook.hpp"
#include "screens/login/gui_new_account_back.hpp"
#include "screens/login/gui_simplify_login.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/learner.hpp"
#include "support/social_sign_in.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/fwd.hpp"
#include "ui/text_input/text_boxes.hpp"

namespace wb {
namespace {

constexpr const char* key = "the services' key";

class SocialSignInTest : public OnlineTest {
protected:
    SocialSignInTest() { server.set(local::service_token_key, key); }

    DriverOptions with_services(SocialStandIn& services) { return online({.equip = services.equip()}); }

    static void tap_when_ready(Driver& device, std::string_view text)
    {
        device.until_text(text);
        device.wait(0.9s);
        device.tap_text(text);
    }

    /// The sign-in panel's round button for the service.
    static Ref<btn_parent> service_button(gui_simplify_login::Action action)
    {
        // Another panel's button could carry an equal action number, so the target has to be the
        // sign-in panel too. That panel must exist when this runs; wait_for checks so first.
        for (btn_parent* button : all<btn_parent>())
            if (button->visible && button->action_id == action && button->_target.includes(the<gui_simplify_login>()))
                return Ref<btn_parent>(button);
        // An empty reference tells that the button is not offered, which one test expects and
        // wait_for takes as a reason to go on waiting.
        return {};
    }

    static void wait_for(Driver& device, gui_simplify_login::Action action)
    {
        device.until([action] { return exists<gui_simplify_login>() && service_button(action); }, "the button");
        device.wait(0.6s);
    }

    static void choose(Driver& device, gui_simplify_login::Action action)
    {
        wait_for(device, action);
        device.tap(service_button(action));
    }

    Json player_with_google(const std::string& id)
    {
        return server.db().row("SELECT id, email, is_guest FROM players WHERE google_id = ?", {id});
    }

    SocialStandIn services{key};
    SocialStandIn::User mia{"g-1234", "mia@gmail.example"};
};

TEST_F(SocialSignInTest, ADesktopOffersNeitherServiceAndAnswersNotAvailable)
{
    Driver drive{online()};
    tap_when_ready(drive, "Continue");
    drive.until<gui_simplify_login>();
    // Time for the panel to finish coming in; checked at once, the buttons could be missing merely
    // because they were not there yet.
    drive.wait(1.5s);
    EXPECT_FALSE(service_button(gui_simplify_login::choose_facebook));
    EXPECT_FALSE(service_button(gui_simplify_login::choose_google));

    // Whatever still asks the service hears that it is not there, and nobody is signed in.
    perform_event<_Google>(google_event::sign_in);
    drive.until_text("with Google");
    EXPECT_EQ(server.db().value("SELECT count(*) FROM players"), 0);
}

TEST_F(SocialSignInTest, ANewGoogleUserGetsATownThatSheFindsAgainOnAnotherDevice)
{
    services.google_user = mia;
    Driver drive{with_services(services)};
    tap_when_ready(drive, "Continue");
    wait_for(drive, gui_simplify_login::choose_google);
    drive.shot("sign_in_social.png");
    choose(drive, gui_simplify_login::choose_google);
    drive.until([] { return global().is_login; }, "the login");
    const Json row = player_with_google(mia.id);
    ASSERT_FALSE(row.is_null());
    EXPECT_EQ(the<_player>().iUID, row["id"]);
    EXPECT_EQ(account_record(current_account_index()).identity.gaid, mia.id);

    // Another device on the same server: the Google id leads back to the same row, and the count
    // of 1 shows that no second town was made.
    Driver second{with_services(services)};
    tap_when_ready(second, "Continue");
    choose(second, gui_simplify_login::choose_google);
    reach_town(second);
    EXPECT_EQ(the<_player>().iUID, row["id"]);
    EXPECT_EQ(server.db().value("SELECT count(*) FROM players"), 1);
}

TEST_F(SocialSignInTest, TheServerTakesNoIdThatTheServiceDidNotVouchFor)
{
    // The row carries Mia's Google id already, so a server that believed the id alone would let
    // this device in. Only the key, which differs from the server's, makes the refusal.
    server.db().run("INSERT INTO players (email, google_id, facebook_id) VALUES ('mia@gmail.example', ?, 'f-1')",
                    {mia.id});
    SocialStandIn forger{"another key"};
    forger.google_user = mia;
    Driver drive{with_services(forger)};
    tap_when_ready(drive, "Continue");
    choose(drive, gui_simplify_login::choose_google);
    // Nothing is due to appear after a refusal, so there is no event to wait for and a fixed time
    // has to do.
    drive.wait(5s);
    EXPECT_FALSE(global().is_login);
    EXPECT_EQ(server.db().value("SELECT count(*) FROM players"), 1);

    EXPECT_EQ(requests_to("tryLoginService.php"), 1);
    EXPECT_EQ(requests_to("addUser.php"), 0) << "a refused token is no account that is still to be made";
}

TEST_F(SocialSignInTest, AGuestRegistersUnderGoogleFromTheTownAndKeepsHerTown)
{
    services.google_user = mia;
    Driver drive{with_services(services)};
    start_in_town(drive, {.mayor = "Ana", .cash = 120});
    const UserId uid = the<_player>().iUID;
    const std::string guest_pass = account_record(current_account_index()).identity.pass;
    drive.wait(1s);
    run_context_action(context_action::register_guest);
    wait_for(drive, gui_simplify_login::choose_google);
    drive.shot("sign_in_social_guest.png");
    choose(drive, gui_simplify_login::choose_google);
    drive.gone<gui_simplify_login>();

    const Json row = player_with_google(mia.id);
    ASSERT_FALSE(row.is_null());
    // The same id shows that the guest's own row was upgraded in place and no new one made for
    // Google.
    EXPECT_EQ(row["id"], uid);
    EXPECT_EQ(row["email"], mia.email);
    EXPECT_EQ(row["is_guest"], 0);
    const AccountRecord record = account_record(current_account_index());
    EXPECT_EQ(record.identity.gaid, mia.id);
    EXPECT_EQ(record.identity.email, mia.email);
    EXPECT_FALSE(record.standing.isGuest);
    EXPECT_NE(record.identity.pass, guest_pass);
    // The query needs no condition, as the guest is the one player in the database. Device and
    // server must hold the same new password, or the stored one could not match at a later login.
    EXPECT_EQ(record.identity.pass, server.db().value("SELECT password FROM players"));
    EXPECT_EQ(the<_player>().account_type, "Google");
    EXPECT_EQ(the<_player>().iCash, 120);
}

TEST_F(SocialSignInTest, AGoogleAddressThatIsTakenStopsTheChainAndTheGuestStaysWhole)
{
    services.google_user = mia;
    Driver drive{with_services(services)};
    start_in_town(drive);
    // Another player takes Mia's address but has no Google id, so the clash can only come from the
    // address.
    server.db().run("INSERT INTO players (email) VALUES (?)", {mia.email});
    const AccountRecord before = account_record(current_account_index());
    drive.wait(1s);
    run_context_action(context_action::register_guest);
    choose(drive, gui_simplify_login::choose_google);
    drive.until<p_gui_user_confirm>();
    drive.wait(1s);
    EXPECT_TRUE(drive.shows("already"));

    const AccountRecord after = account_record(current_account_index());
    EXPECT_EQ(after.identity.email, before.identity.email);
    EXPECT_EQ(after.identity.pass, before.identity.pass);
    // The chain ends at the taken address: neither of these requests goes out, and the guest's
    // e-mail and password stay the same on the device.
    EXPECT_EQ(requests_to("setReplaceEmail.php"), 0);
    EXPECT_EQ(requests_to("setReplacePassword.php"), 0);
}

TEST_F(SocialSignInTest, AFacebookUserWhoSaysYesGetsATownAndOneWhoSaysNoStaysAtTheDoor)
{
    Driver refusing{with_services(services)};
    tap_when_ready(refusing, "Continue");
    choose(refusing, gui_simplify_login::choose_facebook);
    refusing.wait(7s);
    EXPECT_FALSE(global().is_login);
    EXPECT_EQ(server.db().value("SELECT count(*) FROM players"), 0);

    services.facebook_user = SocialStandIn::User{"f-77", ""};
    Driver drive{with_services(services)};
    tap_when_ready(drive, "Continue");
    choose(drive, gui_simplify_login::choose_facebook);
    drive.until([] { return global().is_login; }, "the login");
    const Json id = server.db().value("SELECT id FROM players WHERE facebook_id = 'f-77'");
    EXPECT_EQ(the<_player>().iUID, id);
    EXPECT_EQ(times_reported("RegisterFacebookOK"), 1);
}

} // namespace
} // namespace wb

namespace wb {
namespace {

TEST_F(SocialSignInTest, TheLinkPromptLinksTheTownToFacebookAndADesktopNeverShowsIt)
{
    Driver desktop{online()};
    start_in_town(desktop);
    desktop.wait(1s);
    run_context_action(context_action::link_facebook);
    desktop.wait(2s);
    EXPECT_FALSE(exists<gui_link_facebook>());

    services.facebook_user = SocialStandIn::User{"f-9", ""};
    Driver drive{with_services(services)};
    start_in_town(drive);
    const UserId uid = the<_player>().iUID;
    drive.wait(1s);
    run_context_action(context_action::link_facebook);
    drive.until<gui_link_facebook>();
    drive.wait(2.5s);
    drive.shot("link_facebook.png");
    drive.wait(11s);
    drive.shot("link_facebook_after_the_guide.png");
    drive.tap_text("Connect");
    drive.gone<gui_link_facebook>();
    drive.wait(3s);
    EXPECT_EQ(server.db().value("SELECT facebook_id FROM players WHERE id = ?", {uid}), "f-9");
    EXPECT_EQ(account_record(current_account_index()).identity.fbid, "f-9");
}

} // namespace
} // namespace wb

namespace wb {
namespace {

/// The link prompt's sign-up, which no button of the prompt offers, opens the guest upgrade panel.
TEST_F(SocialSignInTest, TheGuestUpgradeFromTheLinkPromptEmptiesWhatWasWrongAndKeepsTheTown)
{
    services.facebook_user = SocialStandIn::User{"f-9", ""};
    Driver drive{with_services(services)};
    start_in_town(drive, {.mayor = "Ana", .cash = 120});
    const UserId uid = the<_player>().iUID;
    drive.wait(1s);
    run_context_action(context_action::link_facebook);
    drive.until<gui_link_facebook>();
    drive.wait(2.5s);
    perform_event<gui_link_facebook>(gui_link_facebook::sign_up);
    drive.until<tb_password_2>(6s);
    drive.wait(1.5s);
    drive.shot("guest_upgrade.png");

    // Each call taps the box first, because the text goes to the box that has the focus, and ends
    // with enter so that the entry is finished before the next box is tapped.
    const auto fill = [&](auto box, std::string_view text) {
        drive.tap(Ref<>(box));
        drive.type(text);
        drive.key(Key::enter);
        drive.wait(0.3s);
    };
    const auto create_and_answer = [&](std::string_view message) {
        drive.tap_text("Save my town");
        drive.until<p_gui_user_confirm>();
        drive.wait(1.2s);
        EXPECT_TRUE(drive.shows(message)) << message;
        drive.key(Key::back);
        drive.gone<p_gui_user_confirm>();
    };
    // Two things are wrong at once: "ana" is no e-mail address and "abc" has three characters
    // where six are needed. The passwords agree, so the refusal is not about a mismatch.
    fill(first<tb_player_name>(), "ana");
    fill(first<tb_password>(), "abc");
    fill(first<tb_password_2>(), "abc");
    create_and_answer("will not do");
    EXPECT_EQ(the<tb_player_name>().text, "");
    EXPECT_EQ(the<tb_password>().text, "");

    // Here the address and the length are good and only the last two digits are swapped, so the
    // mismatch alone is refused. The address stays and the repeated password is emptied.
    fill(first<tb_player_name>(), "ana@example.com");
    fill(first<tb_password>(), "tulips12");
    fill(first<tb_password_2>(), "tulips21");
    create_and_answer("not the same");
    EXPECT_EQ(the<tb_player_name>().text, "ana@example.com");
    EXPECT_EQ(the<tb_password_2>().text, "");

    // The address is not typed again: it has to survive the last refusal, and the record must hold
    // it at the end.
    fill(first<tb_password>(), "tulips12");
    fill(first<tb_password_2>(), "tulips12");
    drive.tap_text("Save my town");
    drive.gone<gui_new_account_back>(8s);
    const AccountRecord record = account_record(current_account_index());
    EXPECT_FALSE(record.standing.isGuest);
    EXPECT_EQ(record.identity.email, "ana@example.com");
    EXPECT_EQ(the<_player>().iUID, uid);
    EXPECT_EQ(the<_player>().iCash, 120);
    EXPECT_EQ(server.db().value("SELECT password FROM players WHERE id = ?", {uid}), scp_hash_password("tulips12"));
}

} // namespace
} // namespace wb

namespace wb {
namespace {

/// The Facebook friends who play here too are followed; a first list is only kept, and then each friend who is new in
/// the list is sent once. The server follows nobody for a token that is not the linked user's.
TEST_F(SocialSignInTest, FacebookFriendsWhoJoinAreFoundOnTheServerAndFollowed)
{
    const Json ben = server.db().insert("INSERT INTO players (facebook_id, chat_name) VALUES ('f-1', 'Ben')");
    const Json ada = server.db().insert("INSERT INTO players (facebook_id, chat_name) VALUES ('f-2', 'Ada')");
    services.facebook_user = SocialStandIn::User{"f-77", ""};
    services.facebook_friends = {{"f-1", "Ben"}};
    Driver drive{with_services(services)};
    tap_when_ready(drive, "Continue");
    choose(drive, gui_simplify_login::choose_facebook);
    drive.until([] { return global().is_login; }, "the login");
    perform_event<_facebook>(facebook_event::friends);
    // Waits on the record, as a first list sends no request that could be waited for.
    drive.until([] { return !account_record(current_account_index()).profile.fb_friend.empty(); }, "the friends");
    EXPECT_EQ(account_record(current_account_index()).profile.fb_friend, R"([{"id":"f-1","name":"Ben"}])");
    EXPECT_EQ(state<SignInServices>().fb_name, "Mia");
    EXPECT_EQ(requests_to("setFacebookFriends.php"), 0);

    // Compared with the kept list, f-3 and f-2 are new. Zoe has no player on the server, so Ada is
    // the only one followed, and Ben is left out because he was in the first list.
    services.facebook_friends = {{"f-1", "Ben"}, {"f-3", "Zoe"}, {"f-2", "Ada"}};
    perform_event<_facebook>(facebook_event::friends);
    drive.until([&] { return requests_to("setFacebookFriends.php") == 1; }, "the new friends");
    drive.wait(1s);
    // Hides the fixture's user of the same name; from here on mia is the player's id.
    const UserId mia = the<_player>().iUID;
    EXPECT_EQ(server.db().column("SELECT followed FROM follows WHERE follower = ?", {mia}), Json::array({ada}));
    EXPECT_EQ(scp_get_value_from_player_save_xml(mia, "dFriends"), std::to_string(ada.get<UserId>()));

    // The same list again sends nothing.
    perform_event<_facebook>(facebook_event::friends);
    drive.wait(3s);
    EXPECT_EQ(requests_to("setFacebookFriends.php"), 1);

    // Another account may not speak for the Facebook user.
    server.db().run("UPDATE players SET facebook_id = 'f-other' WHERE id = ?", {mia});
    // An empty JSON list counts as an earlier list without friends, so all three are new and a
    // request goes out. A cleared field would make this a first list, which is only kept.
    change_account(current_account_index(), [](AccountRecord& record) { record.profile.fb_friend = "[]"; });
    perform_event<_facebook>(facebook_event::friends);
    drive.until([&] { return requests_to("setFacebookFriends.php") == 2; }, "the refused friends");
    drive.wait(1s);
    // The one follow is Ada's from before. Ben was new to the emptied list as well, so his count
    // of 0 shows that nothing of the refused request was taken.
    EXPECT_EQ(server.db().value("SELECT count(*) FROM follows WHERE follower = ?", {mia}), 1);
    EXPECT_EQ(server.db().value("SELECT count(*) FROM follows WHERE followed = ?", {ben}), 0);
}

} // namespace
} // namespace wb
