/*
 * Taps through the settings window and compares what it shows with the running program's state,
 * the stored records and, online, the server's table. One fixture template serves both an offline
 * town and one logged in to the local server; it finds controls by action number, so its steps
 * work in any language. A test opens the window first, presses a tab, and only then looks for that
 * tab's controls. Those that loop over languages set each one before opening the window, close it
 * again before the next, and put English back at the end.
 */
#include "accounts/account_record.hpp"
#include "screens/settings/gui_new_settings.hpp"

#include "accounts/registry.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "rewards/push/_push_notific.hpp"
#include "rewards/push/gui_push_rewards.hpp"
#include "rewards/push/push_state.hpp"
#include "runtime/state.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/gui_profile_terminal.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/settings/settings_rules.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "ui/buttons/btn_checkbox.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/option_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/language/btn_flag_lang.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace wb {
namespace {

/// Opens the window and taps its controls, in a town offline or logged in to the local server.
template <class Town>
class SettingsIn : public Town {
protected:
    void open()
    {
        this->drive.wait(1s);
        // The base class depends on the template parameter, so drive is found only through this->,
        // and the word template is needed for the compiler to read the angle bracket as the start
        // of type arguments.
        this->drive.template tap<btn_open_settings>();
        this->drive.template until<gui_new_settings>();
        this->drive.wait(1.2s);
    }

    /// Taps the window's control of that number.
    void press(int action)
    {
        for (btn_parent* button : all<btn_parent>()) {
            if (!button->visible || button->action_id != action) continue;
            // Another object's button could carry the same action number, so only one that targets
            // this window counts.
            if (!button->_target.includes(the<gui_new_settings>())) continue;
            this->drive.tap(Ref<>(button));
            return this->drive.wait(0.8s);
        }
        FAIL() << "no control " << action;
    }

    // False is also the result when there is no such switch, but a failure is recorded first, so a
    // check that expects false cannot hide a missing one. ADD_FAILURE is used because FAIL returns
    // without a value.
    bool switch_shows(int action)
    {
        for (btn_toggle* toggle : all<btn_toggle>())
            if (toggle->action_id == action) return toggle->state;
        ADD_FAILURE() << "no switch " << action;
        return false;
    }
};

using Settings = SettingsIn<TownTest>;
using OnlineSettings = SettingsIn<OnlineTownTest>;

TEST(SettingsRules, APhoneNumberShowsItsEndsOnly)
{
    // The first three characters stay, and the end is counted from the front: what is shown begins
    // at the tenth character. The first number has twelve characters and shows 678; the second has
    // nine and shows no end at all. A text shorter than three characters stays whole before the
    // mask.
    EXPECT_EQ(mask_phone_number("+62812345678"), "+62-xxx-xxx-678");
    EXPECT_EQ(mask_phone_number("+62812345"), "+62-xxx-xxx-");
    EXPECT_EQ(mask_phone_number("12"), "12-xxx-xxx-");
}

TEST_F(Settings, TheSoundSwitchesAreKeptForTheLearner)
{
    open();
    drive.shot("settings_account.png");
    press(gui_new_settings::general_tab);
    drive.shot("settings_general.png");
    // A press flips the switch, so the checks for off below hold only if it starts on.
    ASSERT_TRUE(switch_shows(gui_new_settings::sound_effects));
    press(gui_new_settings::sound_effects);
    press(gui_new_settings::music);
    EXPECT_FALSE(global().fx);
    EXPECT_FALSE(global().music);
    EXPECT_FALSE(switch_shows(gui_new_settings::sound_effects));
    EXPECT_EQ(current_account().settings.sfx, false);
    EXPECT_EQ(current_account().settings.music, false);

    // After the restart the switches can be off only if they were read back from the learner's
    // record. Turning the music on again then shows that a loaded setting can still be changed.
    drive.restart();
    drive.until<btn_open_settings>();
    EXPECT_FALSE(global().fx);
    EXPECT_FALSE(global().music);
    open();
    press(gui_new_settings::general_tab);
    press(gui_new_settings::music);
    EXPECT_TRUE(global().music);
}

TEST_F(Settings, ATabChangeHoldsEveryControlForAMoment)
{
    open();
    const bool before = global().fx;
    // Tapped directly and not through press, whose wait of 0.8 seconds afterwards would outlast
    // the moment under test.
    for (btn_parent* tab : all<btn_simple_rect>())
        if (tab->action_id == gui_new_settings::general_tab) drive.tap(Ref<>(tab));
    // Returns once the general tab has its switches, so the next tap falls while the tab is still
    // settling and must be ignored.
    drive.until<btn_toggle>(1s);
    drive.tap(first<btn_toggle>());
    drive.wait(1s);
    EXPECT_EQ(global().fx, before) << "the tab was still settling";
    EXPECT_EQ(switch_shows(gui_new_settings::sound_effects), before);
    // The same control works once the wait is over, so the tap before it was held back and the
    // switch itself is not blocked.
    press(gui_new_settings::sound_effects);
    EXPECT_NE(global().fx, before);
}

TEST_F(Settings, OneAccountOfTheDeviceHoldsThePushChoice)
{
    // The device has room for one holder of pushes, and here it is a uid other than the learner's.
    // Her switch must show off although pushes are on for the device, and turning it on moves the
    // hold to her own uid.
    change_device_accounts([](DeviceAccounts& device) {
        device.account_to_use_push_notification = 987654;
        device.should_use_push_notification = true;
    });
    open();
    press(gui_new_settings::general_tab);
    EXPECT_FALSE(switch_shows(gui_new_settings::push)) << "another account holds it";
    press(gui_new_settings::push);
    EXPECT_TRUE(switch_shows(gui_new_settings::push));
    EXPECT_EQ(device_accounts().account_to_use_push_notification, the<_player>().i_curent_acc_uid);
}

TEST_F(OnlineSettings, ThePushSwitchDecidesWhatTheServerAndTheDeviceDoWithPushes)
{
    // This is the id that must turn up as the token in the server's table.
    state<PushRegistration>().reg_id = "device-7";
    const auto token = [this] {
        // The default tells two cases apart: "none" would mean no row for the learner, while
        // switching off leaves a row whose token is empty.
        return server.db().value("SELECT token FROM push_tokens WHERE user_id = ?", {the<_player>().iUID}, "none");
    };
    open();
    press(gui_new_settings::general_tab);
    ASSERT_FALSE(switch_shows(gui_new_settings::push));
    press(gui_new_settings::push);
    drive.wait(1s);
    EXPECT_EQ(token(), "device-7");
    the<_push_notific>().take({.status = 1, .data = R"({"payload_type": "double_xp"})"});
    drive.until<gui_push_rewards>(2s);
    // Cleared away so that the check further down can see only a window opened after the switch
    // was turned off.
    destroy_all<gui_push_rewards>();

    press(gui_new_settings::push);
    drive.wait(1s);
    EXPECT_FALSE(switch_shows(gui_new_settings::push));
    EXPECT_EQ(token(), "") << "the server must stop pushing to this device";
    // These are handed straight to the receiver, past the server, so the device itself has to drop
    // them. Neither the reward window nor the award flag may follow.
    the<_push_notific>().take({.status = 1, .data = R"({"payload_type": "double_cash"})"});
    the<_push_notific>().take({.status = 1, .data = R"({"payload_type": "daily_reward"})"});
    drive.wait(2s);
    EXPECT_FALSE(exists<gui_push_rewards>());
    EXPECT_FALSE(the<_mgc>().iDoReturnUserAward);

    // The town's own registration at its next load keeps to the choice too.
    drive.key(Key::back);
    drive.gone<gui_new_settings>(3s);
    drive.restart();
    // Set again after the restart, so that the registration at the town's load has an id it could
    // send. The token must stay empty all the same.
    state<PushRegistration>().reg_id = "device-7";
    drive.until<btn_open_settings>();
    drive.wait(2s);
    EXPECT_EQ(token(), "");
}

TEST_F(Settings, EachTabCanBeVisitedAndTheWindowClosesAgain)
{
    open();
    for (const int tab : {gui_new_settings::help_tab, gui_new_settings::contact_tab, gui_new_settings::about_tab}) {
        press(tab);
        // A tab's action number is also the window's state while that tab is shown.
        EXPECT_EQ(the<gui_new_settings>().state_id, tab);
        drive.shot("settings_tab_" + std::to_string(tab) + ".png");
        if (tab != gui_new_settings::contact_tab) continue;
        const auto labels = drive.labels();
        const auto heading = std::ranges::find(labels, localizedString("need_help"), &Label::text);
        const auto note = std::ranges::find(labels, localizedString("visit_sosmed"), &Label::text);
        ASSERT_TRUE(heading != labels.end() && note != labels.end()) << drive.dump();
        EXPECT_GE(heading->area.height, note->area.height) << "the heading is no smaller than the line under it";
        // The links stand in the middle of the room under the two lines, where they had left its lower half empty.
        double top = interface_view.height, bottom = 0;
        for (const btn_setting_element* link : all<btn_setting_element>()) {
            top = std::min(top, drive.box(*link).y);
            bottom = std::max(bottom, drive.box(*link).bottom());
        }
        // Without any links, top would still be the height of the view and bottom zero, and their
        // middle would mean nothing.
        ASSERT_LT(top, bottom) << drive.dump();
        // The room runs from the lower edge of the note to the lower edge of the panel's face. The
        // middle of the links may lie up to 40 units from the middle of that room.
        const double room_middle = (note->area.bottom() + face_of(the<gui_new_settings>().panel_box()).bottom()) / 2;
        EXPECT_NEAR((top + bottom) / 2, room_middle, 40);
    }
    drive.key(Key::back);
    drive.gone<gui_new_settings>(3s);
}

TEST_F(Settings, SwitchingTheAccountLeavesForTheWelcomeScreen)
{
    open();
    press(gui_new_settings::switch_account);
    drive.until<gui_profile_terminal>(5s);
    EXPECT_FALSE(exists<gui_new_settings>());
    // Leaving by the switch must also have put a login time into the record of the account left
    // behind, which is looked up by its uid.
    EXPECT_GT(account_record(scp_get_account_index_by_uid(the<_player>().i_curent_acc_uid)).logins.LastLoginTime, 0);

    // Zavu comes in with her line, and the line stays in its box in every frame of her coming.
    const std::string line = localizedString("new_login_text1");
    int frames_shown = 0;
    for (int frame = 0; frame < 90; ++frame) {
        drive.step();
        // Taken anew in each frame, as the box may move along with her.
        const Rect box = the<gui_profile_terminal>().line_box();
        for (const Label& label : drive.labels()) {
            // Only the first twelve bytes are compared, so a label that holds just the beginning
            // of the line is still recognised.
            if (label.text.substr(0, 12) != line.substr(0, 12)) continue;
            ++frames_shown;
            EXPECT_GE(label.area.x, box.x) << "frame " << frame;
            EXPECT_LE(label.area.right(), box.right()) << "frame " << frame;
        }
    }
    // The checks in the loop run only when the label is found. More than 30 finds in the 90 frames
    // make sure that they did run.
    EXPECT_GT(frames_shown, 30);
}

TEST_F(Settings, PickingALanguageClosesTheWindowInTheNewOne)
{
    open();
    press(gui_new_settings::general_tab);
    for (btn_flag_lang* flag : all<btn_flag_lang>()) {
        if (flag->lang_code != "es") continue;
        drive.tap(Ref<>(flag));
        break;
    }
    drive.gone<gui_new_settings>(3s);
    EXPECT_EQ(global().lang, "es");
}

TEST_F(Settings, TheWindowSpeaksSpanishAndHindi)
{
    // "GENERAL" reads the same in Spanish and English, so for Spanish it is the switch's label
    // that shows whether the language changed.
    for (const auto& [language, general, switch_label] :
         {std::tuple{"es", "GENERAL", "Efectos de sonido"}, std::tuple{"hi", "सामान्य", "आवाज़ें"}}) {
        scp_set_lang(language);
        open();
        press(gui_new_settings::general_tab);
        drive.shot(std::string("settings_general_") + language + ".png");
        EXPECT_TRUE(drive.shows(general)) << language;
        EXPECT_TRUE(drive.shows(switch_label)) << language;
        EXPECT_FALSE(drive.shows("Sound effects")) << language;
        drive.key(Key::back);
        drive.gone<gui_new_settings>(3s);
    }
    scp_set_lang("en");
}

// Every label of the window stands whole at its own size in the three languages, and the window's close button leaves
// the town's buttons in the corner out of sight rather than half covered.
TEST_F(Settings, EveryLabelFitsItsButtonAndTheCloseButtonCoversNoTownButton)
{
    // A guest's account tab, and an e-mail account's, with "Cambiar correo" and "Cambiar contraseña" side by side.
    for (const std::string_view kind : {account_kind::guest, account_kind::email})
        for (const char* language : {"en", "es", "hi"}) {
            scp_set_lang(language);
            // Set on the player directly, so the tab shows an e-mail account's buttons without a
            // login of that kind.
            the<_player>().account_type = std::string(kind);
            open();
            for (const int tab :
                 {gui_new_settings::account_tab, gui_new_settings::general_tab, gui_new_settings::contact_tab}) {
                press(tab);
                EXPECT_THAT(crowded_labels(drive, the<gui_new_settings>()), testing::IsEmpty())
                    << language << " tab " << tab << " of a " << kind << " account";
            }
            // With no close button the loops below would compare nothing and pass.
            ASSERT_TRUE(exists<btn_game_gui_close>());
            for (btn_game_gui_close* close : all<btn_game_gui_close>()) {
                for (p_hud_button* button : all<p_hud_button>()) {
                    // A town button that is hidden may lie under the close button; only one still
                    // in sight must keep clear of it.
                    if (!button->visible) continue;
                    EXPECT_FALSE(drive.box(*close).overlaps(drive.box(*button))) << button->type().name;
                }
            }
            drive.key(Key::back);
            drive.gone<gui_new_settings>(3s);
            drive.wait(0.5s);
            EXPECT_TRUE(the<btn_open_settings>().visible) << "the gear comes back with the window gone";
        }
    scp_set_lang("en");
}

// The account tab says what kind of account the learner plays with, in a sentence that reads whole in each language.
TEST_F(Settings, TheAccountTabNamesTheKindOfAccountInASentence)
{
    // The second value is the account type exactly as the player holds it, with its own capitals
    // and spaces. Some kinds need a word of the language, so "Email" becomes "e-mail" or "correo",
    // while a service's name goes into the sentence unchanged.
    for (const auto& [language, kind, sentence] : {std::tuple{"en", "guest", "You play with a guest account."},
                                                   std::tuple{"en", "Email", "You play with an e-mail account."},
                                                   std::tuple{"en", "phone number", "You play with a phone account."},
                                                   std::tuple{"en", "Facebook", "You play with a Facebook account."},
                                                   std::tuple{"es", "Google", "Juegas con una cuenta de Google."},
                                                   std::tuple{"es", "Email", "Juegas con una cuenta de correo."},
                                                   std::tuple{"hi", "Facebook", "तुम Facebook खाते से खेलते हो।"}}) {
        scp_set_lang(language);
        the<_player>().account_type = kind;
        open();
        EXPECT_TRUE(drive.shows(sentence)) << drive.dump();
        drive.key(Key::back);
        drive.gone<gui_new_settings>(3s);
    }
    scp_set_lang("en");
}

} // namespace
} // namespace wb
