/*
 * Drives the game's sign-up panels as a player would, with taps and keys, and checks what then
 * stands on the device and in the test server's database. The first test calls the name rules
 * directly, and the others run on a fixture whose helpers open a panel, press its buttons by
 * event, fill its boxes and answer its dialogs. A second fixture builds on that one and starts
 * each test as a guest in her town with the greeting open. The guide tests instead sample the
 * screen over time and compare the areas of the guides with those of the panel. Order matters
 * throughout: a panel must stand before its boxes are filled, and a dialog must be gone before the
 * next press.
 */
#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "screens/login/first_welcome_buttons.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/gui_first_time_welcome.hpp"
#include "screens/login/gui_first_welcome_account_import.hpp"
#include "screens/login/gui_first_welcome_register_account.hpp"
#include "screens/login/gui_link_facebook.hpp"
#include "screens/login/gui_new_account_back.hpp"
#include "screens/login/gui_new_local_account.hpp"
#include "screens/login/gui_new_unap_account.hpp"
#include "screens/login/gui_welcome.hpp"
#include "screens/login/profile_names.hpp"
#include "screens/login/sign_up_parts.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/tutorial/guides/_girls.hpp"
#include "screens/tutorial/guides/guides.hpp"
#include "screens/tutorial/guides/p_girl.hpp"
#include "support/accounts.hpp"
#include "support/front_door.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "support/online.hpp"
#include "support/social_sign_in.hpp"
#include "support/stage.hpp"
#include "town/town.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <functional>

// The new profile of the front screens without the simplified sign-in, and its e-mail account panel.
namespace wb {
namespace {

// A place on the screen, not a button's type, so a change of the layout there makes the taps miss
// and the wait for gui_welcome after them fail.
constexpr Vec2 one_by_one_button{56, 127};

// The refusal is a text key, and an empty one means that the names are accepted. "M" shows the two
// rule sets apart: a plain profile answers "no_mayor1" to one letter, while the Google one answers
// "no_mayor", the key that an empty name gets in a plain profile. A town called "7" is likewise
// fine for a plain profile and refused for Google. With both names empty the mayor's key comes
// back, so the mayor is judged first.
TEST(NewProfileNames, EachButtonHasItsOwnRulesAndTheMayorIsToldFirst)
{
    Driver drive{empty_stage()}; // Whose fonts draw the names.
    struct Case {
        const char* mayor;
        const char* town;
        bool google;
        const char* refusal;
    } const cases[] = {
        {"", "Elm", false, "no_mayor"},
        {"M", "Elm", false, "no_mayor1"},
        {"M", "Elm", true, "no_mayor"},
        {"!!", "Elm", false, "no_mayor1"},
        {"  ", "Elm", false, "no_mayor1"},
        {"Mia", "", false, "no_city"},
        {"Mia", "?!", false, "no_city1"},
        {"Mia", "7", false, ""},
        {"Mia", "7", true, "no_city"},
        {"Mia", "Elm", true, ""},
        {"", "", false, "no_mayor"},
        {"Mia Rose", "Old Elm", false, ""},
        // What no font of the game draws would be an empty box; every script that one has is taken.
        {"Miaก", "Elm", false, "no_mayor1"},
        {"Mia", "Elm ข", false, "no_city1"},
        {"Mia שלום", "Elm مدينة 城😀", false, ""},
        {"Priyaप्रिया", "Town 7", false, ""},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the message names
    // the row, since the keys alone would not tell which one it was.
    for (const Case& test : cases)
        EXPECT_EQ(new_profile_name_refusal(test.mayor, test.town, test.google), test.refusal)
            << test.mayor << " / " << test.town << (test.google ? " (Google)" : "");
}

// GoogleTest builds the fixture anew for each test, so the driver below is not shared between
// tests. The helpers that take a Driver also serve the tests that start a device of their own.
class NewProfile : public OnlineTest {
protected:
    /// From the account-select panel, with the simplified sign-in switched off. The device may have towns already.
    void open_new_profile(Driver& device)
    {
        // Set before the tap, because the panels that the helper waits for next are those of the
        // sign-in without the simplification.
        global().simplify_login = false;
        device.wait(1s);
        device.tap(one_by_one_button);
        // The existence check comes first, so the panel is asked about its state only once there
        // is one. A tap while it is still being built could miss its buttons.
        device.until([] { return exists<gui_welcome>() && the<gui_welcome>().shown_as_built(); }, "the panel");
        device.wait(1s);
        press<gui_welcome>(device, gui_welcome::create_new);
        device.until<tb_player_city>(6s);
        device.wait(1s);
    }

    // Leaves the new profile panel open with both name boxes ready. A test that wants the device
    // offline must switch it off before this call, as the panel's choices depend on it.
    void open_on_empty_device(Driver& device)
    {
        reach_front_door(device);
        device.until<gui_add_profile>();
        open_new_profile(device);
    }

    // Finds the button by the event it sends and the panel it sends it to, not by its label, so it
    // works in each language. The panel has to match as well, because another panel's button may
    // carry the same event number. Hidden buttons are passed over, and the first match is tapped.
    // If none matches, the test ends with a DriveError instead of going on without the press.
    template <class Panel>
    static void press(Driver& device, int event)
    {
        device.game();
        for (btn_parent* button : all<btn_parent>())
            if (button->visible && button->_target_event == event && button->_target.includes(the<Panel>()))
                return device.tap(Ref<>(button));
        throw DriveError("the panel has no such button");
    }

    // Replaces what the box holds instead of adding to it, so a test can correct an entry after a
    // refusal.
    template <class Box>
    static void fill(Driver& device, std::string_view text)
    {
        device.tap<Box>();
        for (int letter = 0; letter < 24; ++letter) device.key(Key::backspace);
        device.type(text);
        device.key(Key::enter);
        device.wait(0.3s);
    }

    // The mayor's name goes into tb_player_chat and the town's into tb_player_city. Both boxes are
    // cleared first, so it can be called again after a refused name.
    void name_town(Driver& device, std::string_view mayor, std::string_view town)
    {
        fill<tb_player_chat>(device, mayor);
        fill<tb_player_city>(device, town);
    }

    /// Answers the dialog, and tells whether it said that.
    static bool explains(Driver& device, std::string_view message)
    {
        // The message is read while the dialog stands, and the result is held until the dialog has
        // gone, so the caller's next tap lands on the panel. A wrong message gives false after the
        // dialog is closed, and the caller's EXPECT then reports its own line.
        device.until<p_gui_user_confirm>();
        device.wait(1.2s);
        const bool shown = device.shows(message);
        device.key(Key::back);
        device.gone<p_gui_user_confirm>();
        device.wait(0.3s);
        return shown;
    }

    // Looks up the player by the one address that the tests register, so it gives null until the
    // server has a row with that address. The column is put into the statement as it stands.
    Json on_server(const std::string& column)
    {
        return server.db().value("SELECT " + column + " FROM players WHERE email = 'mia@example.com'");
    }

    Driver drive{online()};
};

// A letter that no font of the game draws is not taken, and the panel says why where it names the box.
TEST_F(NewProfile, ANameBoxSaysItCannotShowALetterThatNoFontDraws)
{
    open_on_empty_device(drive);
    EXPECT_TRUE(drive.shows("The town's name"));
    // The letters before the first one that cannot be drawn are kept, with the space: "Elm ขวัญ"
    // leaves "Elm ". The notice takes the place of the box's caption for a while, so the caption
    // is looked for as missing at once and as back three seconds later.
    fill<tb_player_city>(drive, "Elm ขวัญ");
    EXPECT_EQ(the<tb_player_city>().text, "Elm ");
    EXPECT_TRUE(drive.shows("The game cannot show that letter yet."));
    EXPECT_FALSE(drive.shows("The town's name"));
    drive.wait(3s);
    EXPECT_TRUE(drive.shows("The town's name"));
}

// Goes through the e-mail panel twice. The first visit ends in a refusal and a cancel, which must
// bring back the names and the face. The second ends in a login, after which the server's row and
// the device's record are both compared with what was chosen at the start.
TEST_F(NewProfile, AnEmailAccountGetsTheNamesAndFaceChosenAndCancelKeepsThem)
{
    open_on_empty_device(drive);
    EXPECT_TRUE(drive.shows("Use an e-mail"));
    name_town(drive, "Mia", "Elm Hill");
    // The fourth face, counted from 0, which is why the panel's selected_id and the record's
    // avatar are both expected to be 3.
    drive.tap(Ref<>(all<btn_avatar>()[3]));
    drive.shot("new_profile.png");
    drive.tap_text("Use an e-mail");
    drive.until<tb_password_2>(6s);
    drive.wait(1s);
    drive.shot("new_email_account.png");

    // Refusals leave the panel as it is; cancel brings the names back.
    fill<tb_player_name>(drive, "mia@example.com");
    // Five letters, one short of the six required. Both boxes get the same text, so the length is
    // what the refusal must be about.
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
    // Cancel keeps the names of the profile but not the e-mail account's entries, so the address
    // has to be typed again.
    EXPECT_EQ(the<tb_player_name>().text, "");
    fill<tb_player_name>(drive, "mia@example.com");
    // Both passwords have eight letters and differ in their last two, so the length rule is met
    // and the comparison is what refuses them.
    fill<tb_password>(drive, "tulips12");
    fill<tb_password_2>(drive, "tulips21");
    drive.tap_text("Create an account");
    EXPECT_TRUE(explains(drive, "not the same"));
    fill<tb_password>(drive, "tulips12");
    fill<tb_password_2>(drive, "tulips12");
    drive.tap_text("Create an account");
    drive.until([] { return global().is_login; }, "the login");

    // The device's player must carry the id of the server's row, which shows that the login
    // belongs to the account just made and not to a local one.
    EXPECT_EQ(the<_player>().iUID, on_server("id"));
    EXPECT_EQ(on_server("password"), scp_hash_password("tulips12"));
    EXPECT_FALSE(on_server("is_guest").get<int>());
    const AccountRecord record = account_record(current_account_index());
    EXPECT_EQ(record.profile.chat, "Mia");
    EXPECT_EQ(record.profile.city, "Elm Hill");
    EXPECT_EQ(record.profile.avatar, 3);
    EXPECT_FALSE(record.standing.isGuest);
}

/// What a guide must leave free on a panel: its title, its pictures, and each box, button, face and caption of it that
/// stands. The town's own buttons behind a panel are not its face.
struct PanelFace {
    // The type of the panel and not the panel itself, so a PanelFace can be set up before the
    // panel exists. The pictures are a function for the same reason, and because their places
    // change while the panel slides in.
    const Type& panel;
    std::function<std::vector<Rect>()> pictures; ///< The title first.
    std::vector<std::string_view> captions;      ///< Text keys.
};

/// The places on the screen that the panel's face takes in this frame, each named for the message of a test.
std::vector<std::pair<std::string, Rect>> face_parts(Driver& game, const PanelFace& face)
{
    std::vector<std::pair<std::string, Rect>> parts;
    // The first picture is called the title because the list is still empty then. For the link
    // prompt, the title's area becomes "the title" and the stars' area "a picture".
    for (const Rect& picture : face.pictures()) parts.emplace_back(parts.empty() ? "the title" : "a picture", picture);
    const Object* panel = Target(face.panel).first();
    if (!panel) return parts;
    // Each text box that stands is counted, without asking whose it is, so no other panel with
    // boxes should be open while a face is followed.
    for (p_btn_text_box* box : all<p_btn_text_box>()) parts.emplace_back("a box", game.box(*box));
    for (btn_parent* button : all<btn_parent>()) {
        // A button is the panel's own if it sends its event to the panel or to one of the text
        // boxes. The second case takes in buttons that belong to a box and never name the panel.
        const bool its_own = button->_target.includes(*panel) ||
                             std::ranges::any_of(all<p_btn_text_box>(), [button](const p_btn_text_box* box) {
                                 return button->_target.includes(*box);
                             });
        // A button scaled down to nothing covers no place on the screen, so a guide cannot be in
        // its way.
        if (its_own && button->visible && button->image_xscale > 0) parts.emplace_back("a button", game.box(*button));
    }
    // Labels are matched by their whole text in the current language, so the same keys serve for
    // each language. The words "the caption" at the start of the name are what the count of
    // captions looks for later.
    for (const Label& label : game.labels())
        for (const std::string_view key : face.captions)
            if (label.text == localizedString(key)) parts.emplace_back("the caption " + label.text, label.area);
    return parts;
}

/// Follows the guides for 14 s, from the panel's slide, and counts the frames in which a guide's figure or bubble
/// covers a part of the panel's face. The guide is sent in with the panel's `script` once its `Box` stands, beside
/// the one it picks at random, so both stand by the panel.
template <class Box>
int frames_with_the_face_covered(Driver& game, const PanelFace& face, DialogScript script, bool dove,
                                 const std::string& name)
{
    int covered = 0;
    int bubbles_seen = 0;
    int figures_seen = 0;
    int captions_seen = 0;
    bool guide_sent = false;
    // The loop covers 840 frames and looks at every third, which makes 280 samples at 60 frames a
    // second. The result counts samples, and one sample counts once however many parts are covered
    // in it.
    for (int frame = 0; frame < 60 * 14; frame += 3) {
        game.step(3);
        // The flag makes sure that the script is played once, in the first sample in which the Box
        // stands, while the watching itself has begun earlier.
        if (!guide_sent && exists<Box>()) {
            if (dove)
                dialog_dove_play(script);
            else
                dialog_zavu_play(script);
            guide_sent = true;
        }
        std::vector<std::pair<std::string, Rect>> guides;
        for (p_girl* guide : all<p_girl>()) {
            // A guide that is not an obj_zavu is reported as Dove.
            const std::string who = guide->is<obj_zavu>() ? "Zavu" : "Dove";
            // A figure that is wholly outside the screen, as on its way in or out, covers nothing
            // and is not counted as seen.
            if (const std::optional<Rect> figure = guide->figure_area();
                figure && figure->overlaps(Rect{0, 0, screen_width, screen_height})) {
                ++figures_seen;
                guides.emplace_back(who, *figure);
            }
            if (const std::optional<Rect> bubble = guide->bubble_area()) {
                ++bubbles_seen;
                guides.emplace_back(who + "'s bubble", *bubble);
            }
        }
        // std::exchange sets the flag and hands back its old value, so the first overlap of a
        // sample is reported and later ones in it stay quiet. As it stands after the overlap test,
        // it runs only when something is covered.
        bool frame_covered = false;
        for (const auto& [part, area] : face_parts(game, face)) {
            captions_seen += part.starts_with("the caption") ? 1 : 0;
            for (const auto& [guide, over] : guides)
                if (over.overlaps(area) && !std::exchange(frame_covered, true))
                    ADD_FAILURE() << guide << " covers " << part << " at " << frame / 60.0 << " s: " << over.x << ","
                                  << over.y << " " << over.width << "x" << over.height << " over " << area.x << ","
                                  << area.y << " " << area.width << "x" << area.height;
        }
        covered += frame_covered ? 1 : 0;
        // Takes a picture each 1.5 s, at frames 0, 90 and so on up to 810, ten in all. The step of
        // three frames divides 90, so none is skipped. The time is padded to four places, "01.5"
        // beside "13.5", so the pictures sort by time.
        if (frame % 90 == 0) {
            char second[8];
            std::snprintf(second, sizeof second, "%04.1f", frame / 60.0);
            game.shot(name + "_" + second + ".png");
        }
    }
    // Without these three checks the test would pass with nothing covered simply because no guide
    // came, none spoke, or no caption matched its key.
    EXPECT_GT(bubbles_seen, 0) << name;
    EXPECT_GT(figures_seen, 0) << name;
    EXPECT_GT(captions_seen, 0) << name;
    return covered;
}

/// Plays `greet` in each language, on both devices, with each guide, under a name for its pictures.
void for_each_greeting(const std::function<void(DriverOptions, const char* lang, bool dove, const std::string&)>& greet)
{
    // Two devices, three languages and two guides make twelve runs. A name such as "en_pc_dove"
    // marks both the failures and the pictures of a run, so runs do not overwrite each other's
    // files.
    for (const auto device : {LaunchOptions::Profile::pc, LaunchOptions::Profile::phone})
        for (const char* lang : {"en", "es", "hi"})
            for (const bool dove : {true, false}) {
                const std::string name = std::string(lang) + (device == LaunchOptions::Profile::pc ? "_pc" : "_phone") +
                                         (dove ? "_dove" : "_zavu");
                SCOPED_TRACE(name);
                DriverOptions options;
                options.device = device;
                greet(options, lang, dove, name);
            }
}

/// The legal line at the foot of the front door stands clear of the panel, which stands where it comes to rest.
void expect_clear_of_the_legal_line(Driver& game, const Object& panel)
{
    // account_panel_area is measured from the panel's own position, so adding the placement gives
    // the face on the screen.
    const Placement at = panel.placement();
    const Rect face{at.x + account_panel_area.x, at.y + account_panel_area.y, account_panel_area.width,
                    account_panel_area.height};
    // The count guards the loop: if no label matched the legal text, nothing would be compared and
    // the check would pass for want of a line. The face is grown by 6, so a line that comes closer
    // than that counts as touching.
    int lines = 0;
    for (const Label& label : game.labels()) {
        if (label.text != localizedString("copy")) continue;
        ++lines;
        EXPECT_FALSE(label.area.overlaps(face.grown(6)))
            << "the legal line at " << label.area.y << " to " << label.area.bottom()
            << " touches the panel, which ends at " << face.bottom();
    }
    EXPECT_EQ(lines, 1);
}

// A guide who greets a panel stands beside it and speaks above it: the new profile and its e-mail account panel at the
// front door, and in the town the prompt to link Facebook and the guest upgrade it leads to. Neither her figure nor her
// bubble may cover the title, a picture, a box, a caption, a face or a button in any frame, from the panel's slide to
// the guide's leaving, whichever guide it is, in each language and on both devices. At the front door the panels also
// end above its legal line.
TEST_F(NewProfile, TheGuidesLeaveThePanelsFaceFree)
{
    const PanelFace new_profile{type_of<gui_new_local_account>(),
                                [] { return std::vector{the<gui_new_local_account>().title_area()}; },
                                {"chat_name", "city_name", "avatar"}};
    const PanelFace email_panel{type_of<gui_new_unap_account>(),
                                [] { return std::vector{account_panel_title(the<gui_new_unap_account>())}; },
                                {"email", "password_caption", "retypepassword"}};
    for_each_greeting([&](DriverOptions options, const char* lang, bool dove, const std::string& name) {
        Driver game{online(options)};
        reach_front_door(game);
        game.until<gui_add_profile>();
        game.game();
        // The language is set before the panel opens, so the frames followed are all in it, from
        // the slide on.
        scp_set_lang(lang);
        global().simplify_login = false;
        game.wait(1s);
        game.tap(one_by_one_button);
        game.until([] { return exists<gui_welcome>() && the<gui_welcome>().shown_as_built(); }, "the panel");
        game.wait(1s);
        press<gui_welcome>(game, gui_welcome::create_new);
        // The steps of open_new_profile are repeated here because that helper goes on waiting
        // until the name box stands and a second more. The frames are to be followed from the
        // panel's slide, so this waits just for the panel to exist.
        game.until<gui_new_local_account>();
        EXPECT_EQ(frames_with_the_face_covered<tb_player_city>(game, new_profile, dialog_login_names, dove,
                                                               "new_profile_" + name),
                  0);
        expect_clear_of_the_legal_line(game, the<gui_new_local_account>());

        // The names are filled in because the panel refuses to go on without them. The button is
        // then pressed by its event, as its label differs between languages.
        name_town(game, "Mia", "Elm Hill");
        press<gui_new_local_account>(game, gui_new_local_account::continue_by_email);
        game.until<gui_new_unap_account>(6s);
        EXPECT_EQ(frames_with_the_face_covered<tb_password_2>(game, email_panel, dialog_login_new, dove,
                                                              "email_panel_" + name),
                  0);
        expect_clear_of_the_legal_line(game, the<gui_new_unap_account>());
    });
}

TEST_F(NewProfile, TheGuidesLeaveTheFaceOfTheTownsAccountPanelsFree)
{
    const PanelFace link_prompt{
        type_of<gui_link_facebook>(),
        [] {
            const gui_link_facebook& prompt = the<gui_link_facebook>();
            return std::vector{account_panel_title(prompt, "account_settings"), prompt.stars_area()};
        },
        {"link_facebook_2"}};
    const PanelFace guest_upgrade{type_of<gui_new_account_back>(),
                                  [] { return std::vector{account_panel_title(the<gui_new_account_back>())}; },
                                  {"email", "password_caption", "retypepassword"}};
    for_each_greeting([&](DriverOptions options, const char* lang, bool dove, const std::string& name) {
        // Declared before the driver, so it is destroyed after it and outlives the game that uses
        // it. The options have to be equipped before the driver is made from them.
        SocialStandIn services{"the services' key"};
        options.equip = services.equip();
        Driver town{online(options)};
        start_in_town(town);
        scp_set_lang(lang);
        town.wait(1s);
        run_context_action(context_action::link_facebook);
        town.until<gui_link_facebook>();
        // The prompt is followed with its close button as the sign that it stands, since the
        // caption it lists belongs to no text box. The two account panels use their second
        // password box.
        EXPECT_EQ(frames_with_the_face_covered<btn_game_gui_close>(town, link_prompt, dialog_login_link, dove,
                                                                   "link_prompt_" + name),
                  0);

        // The event is performed on the prompt directly, without a tap, so a guide or bubble still
        // on the screen cannot take the press.
        perform_event<gui_link_facebook>(gui_link_facebook::sign_up);
        town.until<gui_new_account_back>(4s);
        EXPECT_EQ(frames_with_the_face_covered<tb_password_2>(town, guest_upgrade, dialog_login_new, dove,
                                                              "guest_upgrade_" + name),
                  0);
    });
}

// Each choice is as wide as its label wants: three equal buttons squeezed "Play as a guest" and "Use an e-mail" from
// end to end of their faces beside a "Cancel" with room to spare.
TEST_F(NewProfile, TheChoicesLabelsStandWholeInEachLanguage)
{
    for (const char* lang : {"en", "es", "hi"}) {
        SCOPED_TRACE(lang);
        Driver game{online()};
        reach_front_door(game);
        game.until<gui_add_profile>();
        game.game();
        scp_set_lang(lang);
        open_new_profile(game);
        game.wait(1s);
        game.shot(std::string("new_profile_choices_") + lang + ".png");
        const gui_new_local_account& panel = the<gui_new_local_account>();
        // Matching against IsEmpty makes a failure print the labels that are too tight, where a
        // plain comparison of the count would not.
        EXPECT_THAT(crowded_labels(game, panel), testing::IsEmpty());
        std::vector<Rect> buttons;
        // Buttons without a text are left out, which leaves the three choices at the foot of the
        // panel.
        for (btn_parent* button : all<btn_parent>())
            if (button->visible && button->_target.includes(panel) && !button->text.empty())
                buttons.push_back(game.box(*button));
        ASSERT_EQ(buttons.size(), 3u) << "cancel, a guest and an e-mail";
        // Sorted from left to right, so each button is compared with its neighbour. The comparison
        // is strict: two buttons whose edges just meet fail it.
        std::ranges::sort(buttons, {}, &Rect::x);
        for (std::size_t at = 1; at < buttons.size(); ++at)
            EXPECT_GT(buttons[at].x, buttons[at - 1].right()) << "the buttons stand apart";
    }
}

TEST_F(NewProfile, OfflineOnlyAGuestIsMadeWithTheNamesTyped)
{
    // Switched off before the front door is reached, so the panel is opened without a connection
    // and does not offer the e-mail account.
    drive.set_online(false);
    open_on_empty_device(drive);
    EXPECT_FALSE(drive.shows("Use an e-mail"));
    name_town(drive, "M", "Elm");
    drive.tap_text("Play as a guest");
    EXPECT_TRUE(explains(drive, "at least two characters"));
    // One letter was too short for the mayor, but a town may be called by a single character, as
    // in the table of name rules for a plain profile.
    name_town(drive, "Mia", "7");
    drive.shot("new_profile_offline.png");
    drive.tap_text("Play as a guest");
    reach_town(drive);
    const AccountRecord guest = account_record(current_account_index());
    EXPECT_TRUE(guest.standing.isGuest);
    EXPECT_EQ(guest.profile.chat, "Mia");
    EXPECT_EQ(guest.profile.city, "7");
}

/// The guest upgrade panel stands in for every panel that registers a guest: one known only to the device gets her
/// server account from the login controller first, and is no longer a guest only once the server has made it.
TEST_F(NewProfile, AGuestKnownOnlyToTheDeviceIsMadeOnTheServerBeforeSheStopsBeingAGuest)
{
    drive.set_online(false);
    open_on_empty_device(drive);
    name_town(drive, "Mia", "Elm Hill");
    drive.tap_text("Play as a guest");
    reach_town(drive);
    // Confirms the starting point: the guest was made without the server, so registering her needs
    // an account there first.
    EXPECT_FALSE(current_account().standing.is_online);

    drive.set_online(true);
    drive.wait(2s);
    create<gui_new_account_back>(screen_centre, layer_gui_elements);
    drive.until<tb_password_2>(6s);
    drive.wait(1s);
    // Refused many times over, so that repeated tries during the long wait below meet the same
    // answer as the first.
    server.misbehave("addUser.php", {.kind = Mischief::refuse, .times = 20});
    fill<tb_player_name>(drive, "mia@example.com");
    fill<tb_password>(drive, "tulips12");
    fill<tb_password_2>(drive, "tulips12");
    drive.tap_text("Save my town");
    // The panel closing does not mean that the registration succeeded. The wait after it gives a
    // change that comes late the time to show before the guest's state is checked.
    drive.gone<gui_new_account_back>(8s);
    drive.wait(15s);
    EXPECT_TRUE(current_account().standing.isGuest) << "the server never made her account";
    EXPECT_TRUE(on_server("id").is_null());

    // Ends what is left of the refusals. The panel closed after the first try, so it is made again
    // and its boxes are filled anew.
    server.behave("addUser.php");
    create<gui_new_account_back>(screen_centre, layer_gui_elements);
    drive.until<tb_password_2>(6s);
    drive.wait(1s);
    fill<tb_player_name>(drive, "mia@example.com");
    fill<tb_password>(drive, "tulips12");
    fill<tb_password_2>(drive, "tulips12");
    drive.tap_text("Save my town");
    // Waits for the moment the device stops calling her a guest, then asks the server at once. If
    // the device changed first, the row would still be missing here.
    drive.until([] { return !current_account().standing.isGuest; }, "the registration", 20s);
    EXPECT_FALSE(on_server("id").is_null());
    EXPECT_EQ(on_server("password"), scp_hash_password("tulips12"));
    EXPECT_EQ(current_account().profile.city, "Elm Hill");
    EXPECT_TRUE(current_account().standing.is_online);
}

TEST_F(NewProfile, ADeviceWithAGuestIsToldWhoItIsAndGetsNoSecond)
{
    reach_front_door(drive);
    // The account is stored and marked as a guest before the restart, so the game starts with it
    // already on the device, as it would for a returning player.
    change_account(store_account(101, "Mia"), [](AccountRecord& record) { record.standing.isGuest = true; });
    drive.restart();
    reach_profiles(drive);
    open_new_profile(drive);
    name_town(drive, "Leo", "Oak");
    drive.tap_text("Play as a guest");
    EXPECT_TRUE(explains(drive, "a guest already: Mia of Mia Town"));
    // The refusal must leave the one stored account as it was and keep the panel open for another
    // choice.
    EXPECT_EQ(scp_get_number_of_accounts(), 1);
    EXPECT_TRUE(exists<gui_new_local_account>());
}

/// A guest made online from the new profile is greeted in her town and offered to register or to bring her account.
class FirstWelcome : public NewProfile {
protected:
    // GoogleTest calls this after the members are built, so the driver is ready. The id is noted
    // once the greeting stands, for the tests to tell whether a later account is the same player
    // or another one.
    void SetUp() override
    {
        open_on_empty_device(drive);
        name_town(drive, "Mia", "Elm Hill");
        drive.tap_text("Play as a guest");
        reach_town(drive);
        drive.until<gui_first_time_welcome>(8s);
        drive.wait(1s);
        guest = the<_player>().iUID;
    }

    // Needs the greeting open, as SetUp leaves it, and returns once the second password box
    // stands.
    void to_register_panel()
    {
        drive.shot("first_town_greeting.png");
        drive.tap_text("Next");
        drive.until<tb_password_2>(6s);
        drive.wait(1s);
    }

    // Ends with the press and checks nothing, since some callers expect a refusal and others a
    // success. It needs the register panel to be drawn, so a dialog from an earlier try must be
    // closed first.
    void register_as(std::string_view email, std::string_view password, std::string_view again)
    {
        fill<tb_player_name>(drive, email);
        fill<tb_password>(drive, password);
        fill<tb_password_2>(drive, again);
        press<gui_first_welcome_register_account>(drive, gui_first_welcome_register_account::register_by_email);
    }

    // This hides the fixture's look-up by address, so the tests of this class have to pass an id.
    // That finds the guest's row even before she has an address.
    Json on_server(const std::string& column, UserId id)
    {
        return server.db().value("SELECT " + column + " FROM players WHERE id = " + std::to_string(id));
    }

    UserId guest = 0;
};

TEST_F(FirstWelcome, TheGuestRegistersInHerTownAndATakenAddressKeepsHerAGuest)
{
    EXPECT_TRUE(current_account().standing.isGuest);
    to_register_panel();
    drive.shot("first_welcome_register.png");
    // The address has no ending after "example", so it is refused for its form. The next one is
    // well formed and is refused because a row put straight into the database already holds it.
    register_as("mia@example", "tulips12", "tulips12");
    EXPECT_TRUE(explains(drive, "doesn't look like an e-mail"));

    server.db().run("INSERT INTO players (email, password) VALUES ('taken@example.com', 'x')");
    register_as("taken@example.com", "tulips12", "tulips12");
    EXPECT_TRUE(explains(drive, "already an account"));
    EXPECT_TRUE(current_account().standing.isGuest);
    EXPECT_NE(current_account().identity.email, "taken@example.com");

    register_as("mia@example.com", "tulips12", "tulips12");
    // A success closes the greeting along with the register panel and clears the town's flag, so
    // all three are checked.
    drive.gone<gui_first_time_welcome>(8s);
    EXPECT_FALSE(exists<gui_first_welcome_register_account>());
    EXPECT_FALSE(the<_town>().show_first_welcome);
    const AccountRecord record = current_account();
    EXPECT_FALSE(record.standing.isGuest);
    EXPECT_EQ(record.identity.email, "mia@example.com");
    EXPECT_EQ(record.identity.pass, scp_hash_password("tulips12"));
    // The id is the one from before the registration: the guest's own row gets the address and
    // password, and her town stays with it.
    EXPECT_EQ(the<_player>().iUID, guest);
    EXPECT_EQ(on_server("email", guest), "mia@example.com");
    EXPECT_EQ(on_server("password", guest), scp_hash_password("tulips12"));
    EXPECT_FALSE(on_server("is_guest", guest).get<int>());

    // Signing in on another home finds the same town.
    Driver second{online()};
    reach_front_door(second);
    second.until<gui_add_profile>();
    second.wait(1s);
    second.tap_text("Continue");
    second.until_text("Sign in with e-mail");
    second.wait(0.9s);
    second.tap_text("Sign in with e-mail");
    second.until<tb_password>();
    second.wait(0.6s);
    // This device never held the account, so the guest's id and the town's name found below must
    // have come from the server.
    fill<tb_player_name>(second, "mia@example.com");
    fill<tb_password>(second, "tulips12");
    // Tapped by its place on the screen, so a change of that panel's layout breaks this step.
    second.tap(Vec2{936, 341});
    reach_town(second);
    EXPECT_EQ(the<_player>().iUID, guest);
    EXPECT_EQ(current_account().profile.city, "Elm Hill");
}

TEST_F(FirstWelcome, OfflineNothingIsSentAndTheCloseButtonFreesTheTown)
{
    to_register_panel();
    // Switched off after the panel is open, as the guest herself was made online. No request for
    // the address check may have reached the server, which shows that the game stops before it
    // asks.
    drive.set_online(false);
    register_as("mia@example.com", "tulips12", "tulips12");
    EXPECT_TRUE(explains(drive, "internet"));
    EXPECT_EQ(requests_to("isAccountEmail.php"), 0);
    // The same event opens and closes the panel. It is open here, so the press closes it, and the
    // greeting goes with it.
    press<gui_first_welcome_register_account>(drive, gui_first_welcome_register_account::open_or_close);
    drive.gone<gui_first_time_welcome>(4s);
    EXPECT_FALSE(exists<btn_ftw_next>());
    EXPECT_FALSE(the<_town>().show_first_welcome);
    EXPECT_TRUE(current_account().standing.isGuest);
}

TEST_F(FirstWelcome, AnAccountOfAnotherDeviceIsBroughtInAfterAWrongPassword)
{
    // The password is stored as its hash, the form in which the server keeps the others, so that a
    // login with the plain text can match it.
    const UserId leo = server.db().insert("INSERT INTO players (email, password, chat_name) VALUES (?, ?, ?)",
                                          {"leo@example.com", scp_hash_password("acorns12"), "Leo"});
    to_register_panel();
    fill<tb_player_name>(drive, "leo@example.com");
    press<gui_first_welcome_register_account>(drive, gui_first_welcome_register_account::to_import);
    drive.until<gui_first_welcome_account_import>();
    drive.until<tb_password>(4s);
    drive.wait(1s);
    // The address typed on the register panel is carried over to the import panel, so it is not
    // filled in again.
    EXPECT_EQ(the<tb_player_name>().text, "leo@example.com");
    drive.shot("first_welcome_import.png");

    fill<tb_password>(drive, "acorns");
    press<gui_first_welcome_account_import>(drive, gui_first_welcome_account_import::log_in_by_email);
    EXPECT_TRUE(explains(drive, "don't match"));
    // The panel is drawn again after the refusal, which the second try needs.
    EXPECT_TRUE(the<gui_first_welcome_account_import>().draw);
    fill<tb_password>(drive, "acorns12");
    press<gui_first_welcome_account_import>(drive, gui_first_welcome_account_import::log_in_by_email);
    // The player may be missing while one town gives way to the other, so its existence is checked
    // first. The id tells Leo from the guest, who would otherwise satisfy the wait before the
    // switch.
    drive.until([&] { return exists<_player>() && the<_player>().iUID == leo && global().is_login; }, "Leo's login");
    reach_town(drive);
    EXPECT_FALSE(exists<gui_first_time_welcome>());
    EXPECT_EQ(current_account().profile.chat, "Leo");
}

TEST_F(FirstWelcome, AnAddressWithoutAnAccountOffersToMakeOne)
{
    to_register_panel();
    press<gui_first_welcome_register_account>(drive, gui_first_welcome_register_account::to_import);
    drive.until<tb_password>(4s);
    drive.wait(1s);
    fill<tb_player_name>(drive, "nobody@example.com");
    fill<tb_password>(drive, "acorns12");
    press<gui_first_welcome_account_import>(drive, gui_first_welcome_account_import::log_in_by_email);
    drive.until<p_gui_user_confirm>();
    drive.wait(1.2s);
    EXPECT_TRUE(drive.shows("can't find that account"));
    drive.shot("first_welcome_not_found.png");
    drive.key(Key::back); // No.
    drive.gone<p_gui_user_confirm>();
    // The import panel has to be drawn as well as exist, for a hidden one would leave the player
    // with nothing to press.
    drive.until(
        [] { return exists<gui_first_welcome_account_import>() && the<gui_first_welcome_account_import>().draw; },
        "the import panel again");
    // Turning down the offer changes nothing: the greeting still stands and she is still a guest.
    EXPECT_TRUE(exists<gui_first_time_welcome>());
    EXPECT_TRUE(current_account().standing.isGuest);
}

TEST_F(FirstWelcome, RepliesThatNeverComeAreToldAndATryAgainFinishesWhatTheServerTookAlready)
{
    to_register_panel();
    // One failed try from press to answer. The panel is hidden as soon as the request is on its
    // way, so it cannot be sent twice, and is drawn again once the dialog has gone. The wait is as
    // long as 40 s because a reply that never comes is noticed only when the game gives up on it.
    const auto try_and_be_told = [&] {
        press<gui_first_welcome_register_account>(drive, gui_first_welcome_register_account::register_by_email);
        EXPECT_FALSE(the<gui_first_welcome_register_account>().draw);
        drive.until<p_gui_user_confirm>(40s);
        drive.wait(1.2s);
        EXPECT_TRUE(drive.shows("lost the connection"));
        drive.key(Key::back);
        drive.gone<p_gui_user_confirm>();
        EXPECT_TRUE(the<gui_first_welcome_register_account>().draw);
        EXPECT_TRUE(current_account().standing.isGuest);
    };
    fill<tb_player_name>(drive, "mia@example.com");
    fill<tb_password>(drive, "tulips12");
    fill<tb_password_2>(drive, "tulips12");
    // Dropped once, so the next try gets past the address check and reaches the step after it.
    server.misbehave("isAccountEmail.php", {.kind = Mischief::drop, .times = 1});
    try_and_be_told();
    // Now the server takes the e-mail, but the password's answer never comes.
    server.misbehave("setReplacePassword.php", {.kind = Mischief::drop, .times = 1});
    try_and_be_told();
    // The two sides now differ: the server has her address, while the device still holds her as a
    // guest.
    EXPECT_EQ(on_server("email", guest), "mia@example.com");

    // The boxes keep their text, so the press alone repeats the try. Her address is already on the
    // server, but in her own row, so it must not be refused as taken. The password and the guest
    // mark are then settled on both sides.
    press<gui_first_welcome_register_account>(drive, gui_first_welcome_register_account::register_by_email);
    drive.gone<gui_first_time_welcome>(8s);
    EXPECT_FALSE(current_account().standing.isGuest);
    EXPECT_EQ(current_account().identity.pass, scp_hash_password("tulips12"));
    EXPECT_EQ(on_server("password", guest), scp_hash_password("tulips12"));
    EXPECT_FALSE(on_server("is_guest", guest).get<int>());
}

} // namespace
} // namespace wb
