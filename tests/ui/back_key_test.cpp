/*
 * Opens windows the way a learner would, presses the back key and checks which windows are left.
 * The cases live in two tables whose rows hold a name, the steps that open the window, and
 * functions that tell whether it and the window under it are there. One shared routine runs every
 * row, on a fixture with a town alone or on one with a server. Minigames have tests of their own,
 * because there the key raises a question that must be answered, and the reward cards and the
 * result each treat it differently.
 */
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/framework/selection/gui_mg_select.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/gui_buff.hpp"
#include "player/screens/gui_taxes.hpp"
#include "rewards/buffs/buffs.hpp"
#include "rewards/buffs/gui_buff_details.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "rewards/rewards.hpp"
#include "screens/alliances/alliance/gui_alliance.hpp"
#include "screens/alliances/alliance/gui_alliance_create.hpp"
#include "screens/alliances/alliance/gui_alliance_screen.hpp"
#include "screens/alliances/missions/gui_mission_leaderboards.hpp"
#include "screens/alliances/missions/gui_missions.hpp"
#include "screens/alliances/missions/gui_missions_leaderboards_controller.hpp"
#include "screens/settings/gui_new_settings.hpp"
#include "screens/settings/gui_parental_control_ask_for_pin.hpp"
#include "screens/settings/gui_parental_control_settings.hpp"
#include "screens/settings/gui_simple_window.hpp"
#include "screens/settings/gui_veskaro_portal.hpp"
#include "screens/settings/gui_voice_advance_setting.hpp"
#include "screens/tutorial/help/gui_help_slide.hpp"
#include "server/warnings/gui_connection_hints.hpp"
#include "support/cards.hpp"
#include "support/minigame.hpp"
#include "support/notifications.hpp"
#include "support/online.hpp"
#include "support/town_hands.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "town/interaction/row/default_buttons.hpp"
#include "town/interaction/row/object_buttons.hpp"
#include "town/tools/builder/_builder.hpp"
#include "town/tools/panels/gui_color_slide.hpp"
#include "town/tools/panels/gui_info_slide_new.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <gtest/gtest.h>

// The back key (Escape on a computer) closes the window in front, and only that one, as its close button would.
namespace wb {
namespace {

// The cell of the house that the panel rows tap; the starting town has to have one standing here.
constexpr CellIndex home{14, 19};
constexpr double alliance_price = 1'000'000;

void open_settings(Driver& drive)
{
    drive.wait(1s);
    drive.tap<btn_open_settings>();
    drive.until<gui_new_settings>();
    // Lets the window come to rest, as the callers go straight on to tap its controls.
    drive.wait(1.2s);
}

/// Taps the settings window's control of that number: a tab, or a button on the tab shown.
void press(Driver& drive, int action)
{
    for (btn_parent* button : all<btn_parent>()) {
        // Hidden buttons can carry the wanted number too, so only a visible one will do.
        if (!button->visible || button->action_id != action) continue;
        // Buttons of other windows may use the same number; the target tells which ones report to
        // the settings window.
        if (!button->_target.includes(the<gui_new_settings>())) continue;
        drive.tap(Ref<>(button));
        // The wait gives void, so this both pauses and ends the search at the first match. FAIL is
        // reached only when nothing matched.
        return drive.wait(1.5s);
    }
    // FAIL leaves just this function. The test runs on until the check that the window opened,
    // which then stops it.
    FAIL() << "no control " << action;
}

void open_settings_tab(Driver& drive, int tab)
{
    open_settings(drive);
    press(drive, tab);
}

void open_from_general_tab(Driver& drive, int action)
{
    open_settings_tab(drive, gui_new_settings::general_tab);
    press(drive, action);
}

void open_house_panel(Driver& drive, const Type& row_button)
{
    settle_town(drive);
    // The view has to move first, since the house's place in the town is turned into a place on
    // the screen for the tap.
    look_at(home);
    drive.tap(town_to_interface(object_at(home)->bounds().centre()));
    drive.wait(1.4s);
    drive.tap(row_button);
    drive.wait(2s);
}

template <class T>
bool shown()
{
    // A plain function for each type, so that its address fits the pointers in Window.
    return exists<T>();
}

bool builder_open()
{
    // Asks the builder for its state and not for its existence: it is looked up after the key as
    // well, so it has to outlast its open menu.
    return !the<_builder>().closed;
}

/// A window, how a learner opens it, and the window under it that the key must leave alone.
struct Window {
    // Becomes part of the test's name and of the screenshot's, so it must be unique in its table
    // and made of letters and digits.
    const char* name;
    // A plain pointer, which a lambda fits only if it captures nothing; the steps work through the
    // driver and the global objects.
    void (*open)(Driver&);
    bool (*in_front)();
    // Null when there is no window underneath to check.
    bool (*behind)() = nullptr;
    bool declined = true; ///< False for one that the learner cannot decline: the key leaves it as it is.
};

// Rows that stop early take the defaults, no window behind and declined true. Their order does not
// matter, as each row runs as a test of its own.
const Window windows[] = {
    {"Settings", [](Driver& d) { open_settings(d); }, shown<gui_new_settings>},
    {"SettingsGeneralTab", [](Driver& d) { open_settings_tab(d, gui_new_settings::general_tab); },
     shown<gui_new_settings>},
    {"SettingsContactTab", [](Driver& d) { open_settings_tab(d, gui_new_settings::contact_tab); },
     shown<gui_new_settings>},
    {"SettingsAboutTab", [](Driver& d) { open_settings_tab(d, gui_new_settings::about_tab); }, shown<gui_new_settings>},
    {"HelpList", [](Driver& d) { open_settings_tab(d, gui_new_settings::help_tab); }, shown<gui_help_slide>},
    {"VoiceSettings", [](Driver& d) { open_from_general_tab(d, gui_new_settings::voice_settings); },
     shown<gui_voice_advance_setting>, shown<gui_new_settings>},
    {"DevicePicker", [](Driver& d) { open_from_general_tab(d, gui_new_settings::devices_and_voices); },
     shown<gui_simple_window>, shown<gui_new_settings>},
    {"ObserverPortal",
     [](Driver& d) {
         open_from_general_tab(d, gui_new_settings::observer_portal);
         // Existing is not enough, the portal must also be open. The exists check stands first so
         // that the lookup after it has something to find.
         d.until([] { return exists<gui_veskaro_portal>() && !the<gui_veskaro_portal>().closed; }, "the list", 5s);
         d.wait(1s);
     },
     shown<gui_veskaro_portal>, shown<gui_new_settings>},
    {"ParentalControl",
     [](Driver& d) {
         open_settings_tab(d, gui_new_settings::account_tab);
         press(d, gui_new_settings::parental_control);
     },
     shown<gui_parental_control_settings>},
    {"ParentalPinCheck",
     [](Driver& d) {
         // Has to be set before the button is pressed: the same taps open the parental settings in
         // the row above, and with the lock on they lead to the pin question.
         the<_player>().b_parental_lock = true;
         open_settings_tab(d, gui_new_settings::account_tab);
         press(d, gui_new_settings::parental_control);
     },
     shown<gui_parental_control_ask_for_pin>, nullptr, false},
    {"BuildMenu",
     [](Driver& d) {
         settle_town(d);
         tap_row_button<obj_context_build>(d);
     },
     builder_open},
    {"HouseDetails", [](Driver& d) { open_house_panel(d, type_of<obj_context_info>()); }, shown<gui_info_slide_new>},
    {"HousePaint", [](Driver& d) { open_house_panel(d, type_of<obj_context_paint>()); }, shown<gui_color_slide>},
    {"TaxReport",
     [](Driver& d) {
         // Raised by hand, so the row need not wait for the town to have taxes to report.
         raise_notification("tax");
         tap_notification(d, "tax");
         d.until<gui_taxes>();
         d.wait(2s);
     },
     shown<gui_taxes>},
    {"BuffDetails",
     [](Driver& d) {
         d.wait(2s);
         scp_buff_population(0.2, 2, 17);
         d.wait(1s);
         // The buff started above supplies the button; with an empty list at() would throw instead
         // of tapping nothing.
         d.tap(the<gui_buff>().buff_list.at(0).button);
         d.wait(1.5s);
     },
     shown<gui_buff_details>},
    {"GameSelection",
     [](Driver& d) {
         place_learner(d);
         open_selection(d);
     },
     shown<gui_mg_select>},
    {"InfoDialog",
     [](Driver& d) {
         show_info_dialog("Spring Fair", "Build a flower shop before Sunday.");
         d.wait(2s);
     },
     shown<gui_alliance_info_dialog>},
    {"ConnectionHints",
     [](Driver& d) {
         // Created directly, like the info dialog above, since no tap of the learner's leads here
         // in this test.
         create<gui_connection_hints>(screen_centre, layer_gui_elements);
         d.wait(2s);
     },
     shown<gui_connection_hints>},
    {"RewardCards",
     [](Driver& d) {
         d.wait(1s);
         d.run_script("action 66 3");
         await_card(d);
     },
     shown<gui_card_reward>, nullptr, false},
};

// Runs one row. For Settings a single press must close it. For VoiceSettings the first press must
// leave the settings window standing and the second must close that as well. For RewardCards, with
// declined false, the cards must still be there after the press.
void closes_the_window_in_front_and_only_that(Driver& drive, const Window& window)
{
    window.open(drive);
    // Stops a row whose window never opened; the later check that it is gone would otherwise pass
    // for nothing.
    ASSERT_TRUE(window.in_front()) << window.name << " opens";
    if (window.behind) {
        ASSERT_TRUE(window.behind()) << "and stands over another window";
    }
    drive.shot(std::string("back_key_") + window.name + ".png");

    drive.key(Key::back);
    drive.wait(3s);
    // The two sides are equal when a window that can be declined is gone, or one that cannot is
    // still there.
    EXPECT_EQ(window.in_front(), !window.declined);
    EXPECT_FALSE(exists<p_gui_user_confirm>()) << "nothing is asked";
    // Rows without a window behind end here, because the calls below would go through a null
    // pointer.
    if (!window.behind) return;
    EXPECT_TRUE(window.behind()) << "the window behind stays";
    // The second press shows that the window behind was spared by the first one and not deaf to
    // the key.
    drive.key(Key::back);
    drive.wait(3s);
    EXPECT_FALSE(window.behind()) << "and closes on the next press";
}

// The town fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base a second time.
class BackKey : public TownTest, public testing::WithParamInterface<Window> {};

TEST_P(BackKey, ClosesTheWindowInFrontAndOnlyThat)
{
    closes_the_window_in_front_and_only_that(drive, GetParam());
}

// The last argument names each case after its row, as in
// Windows/BackKey.ClosesTheWindowInFrontAndOnlyThat/Settings. Without it they would be numbered.
INSTANTIATE_TEST_SUITE_P(Windows, BackKey, testing::ValuesIn(windows),
                         [](const testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

/// Founds an alliance by taps, from the town; its window is open after.
void found_alliance(Driver& drive)
{
    the<_player>().iLevel = 5;
    // Given before the first tap, so that the price can be paid when Create is tapped.
    scp_player_add_cash(alliance_price);
    drive.until<obj_context_alliances>();
    drive.wait(1s);
    drive.tap<obj_context_alliances>();
    // The window can be there before its button is, so both are waited for; the name box below is
    // treated alike.
    drive.until([] { return exists<gui_alliance>() && the<gui_alliance>().btn_create; }, "the create button");
    drive.wait(1s);
    drive.tap(Ref<>(the<gui_alliance>().btn_create));
    drive.until([] { return exists<gui_alliance_create>() && the<gui_alliance_create>().tb_alliance_name; },
                "the name box");
    drive.wait(1s);
    // The tap puts the typing into this box; without it the name would have nowhere to go.
    drive.tap(Ref<>(the<gui_alliance_create>().tb_alliance_name));
    drive.wait(0.3s);
    drive.type("Owl Club");
    drive.tap(Ref<>(the<gui_alliance_create>().tb_alliance_descripion));
    drive.wait(0.3s);
    drive.type("We read every day.");
    drive.key(Key::enter);
    drive.wait(0.5s);
    drive.tap_text("Create");
    drive.until_text("OK");
    drive.wait(1s);
    drive.tap_text("OK");
    drive.until<gui_alliance_controller>();
    // The missions arrive later than the window, and the leaderboard row depends on them.
    drive.until([] { return !the<_player>().json_alliance_missions.empty(); }, "the alliance's missions");
    drive.wait(1.5s);
}

/// The windows that need the server: the alliance's, and the missions with their leaderboards.
const Window online_windows[] = {
    {"AllianceEdit",
     [](Driver& d) {
         found_alliance(d);
         d.tap(Ref<>(the<gui_alliance_screen>().btn_edit));
         // Founding used a window of this same type, so existence alone could be satisfied by one
         // on its way out.
         d.until([] { return exists<gui_alliance_create>() && !the<gui_alliance_create>().closed; }, "the editor");
         d.wait(1.5s);
     },
     shown<gui_alliance_create>, shown<gui_alliance_controller>},
    {"MissionLeaderboard",
     [](Driver& d) {
         found_alliance(d);
         d.key(Key::back);
         // The mission button belongs to the town, so the alliance window has to be out of the way
         // before it is tapped.
         d.gone<gui_alliance_controller>();
         d.wait(1s);
         d.tap<btn_active_mission>();
         d.until<gui_missions>();
         d.wait(1s);
         d.tap_text("Leaderboards");
         // Waits for the rows too, because front() on an empty list is undefined.
         d.until([] { return exists<gui_mission_leaderboards>() && !the<gui_mission_leaderboards>().rows.empty(); },
                 "the alliance's missions");
         d.wait(1s);
         d.tap(Ref<>(the<gui_mission_leaderboards>().rows.front()->btn_open_leaderboard));
         d.until<gui_leaderboard_dialog>();
         d.wait(1.5s);
     },
     shown<gui_leaderboard_dialog>, shown<gui_missions_leaderboards_controller>},
};

// A suite of its own, as an instantiation is tied to one fixture and these rows need the one with
// a server.
class OnlineBackKey : public OnlineTownTest, public testing::WithParamInterface<Window> {};

TEST_P(OnlineBackKey, ClosesTheWindowInFrontAndOnlyThat)
{
    closes_the_window_in_front_and_only_that(drive, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, OnlineBackKey, testing::ValuesIn(online_windows),
                         [](const testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

using GameBackKey = MinigameTest;

// In a game the key asks before it leaves; the reward cards must be turned; after them the game is over, and the key
// leaves the result as its finish button does.
TEST_F(GameBackKey, AsksInPlayWaitsForTheCardsAndLeavesTheResult)
{
    open_minigame(drive, 5);
    drive.wait(1s);
    drive.key(Key::back);
    drive.until<p_gui_user_confirm>(3s);
    drive.wait(2.5s);
    drive.shot("back_key_mode_panel.png");
    drive.tap(the<p_gui_user_confirm>().btn_no);
    drive.gone<p_gui_user_confirm>(3s);
    // Answering no must leave the game running, and the rest of the test plays on in it.
    ASSERT_TRUE(exists<p_gui_mg_parent>());

    // Looked up by its key, so the tap finds the label in whatever language the game is set to.
    drive.tap_text(localizedString("solo"));
    // Nothing is tapped from here until the cards come, so the limit has to cover the whole solo
    // game.
    drive.until<gui_card_reward>(400s);
    await_card(drive);
    drive.key(Key::back);
    drive.wait(2s);
    EXPECT_TRUE(exists<gui_card_reward>()) << "the cards cannot be declined";
    // The result's buttons are reached only after the cards have been played, so this order is
    // fixed.
    play_cards(drive);
    reach_result_buttons(drive);
    drive.shot("back_key_result.png");

    drive.key(Key::back);
    drive.wait(0.5s);
    EXPECT_FALSE(exists<p_gui_user_confirm>()) << "an ended game asks nothing";
    drive.gone<gui_mg_result>(5s);
    drive.until<gui_mg_select>(5s);
    EXPECT_FALSE(exists<p_gui_mg_parent>());
}

class EachGameBackKey : public MinigameTest, public testing::WithParamInterface<int> {
protected:
    EachGameBackKey() : MinigameTest(3) {}
};

// The first press asks whether to leave; the second closes that question alone, and the game goes on.
TEST_P(EachGameBackKey, ClosesItsQuestionAndOnlyThat)
{
    // Holds on to this very game, so that another one opened in its place would not satisfy the
    // check at the end.
    const Ref<p_gui_mg_parent> game = open_minigame(drive, GetParam());
    drive.wait(1s);
    drive.key(Key::back);
    drive.until<p_gui_user_confirm>(3s);
    drive.wait(2.5s);
    drive.key(Key::back);
    drive.gone<p_gui_user_confirm>(3s);
    drive.wait(1s);
    // The reference is tested first, since a destroyed game has no closed flag to read. The dump
    // is printed only on failure.
    EXPECT_TRUE(game && !game->closed) << drive.dump();
}

// Range leaves out its upper end, so this covers games 1 to 14.
INSTANTIATE_TEST_SUITE_P(Games, EachGameBackKey, testing::Range(1, 15));

} // namespace
} // namespace wb
