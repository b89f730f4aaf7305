#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/_meta.hpp"
#include "platform/files.hpp"
#include "platform/key.hpp"
#include "platform/platform.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "rewards/push/tb_local_pn_prompt.hpp"
#include "runtime/time.hpp"
#include "screens/debug/cheat_actions.hpp"
#include "screens/debug/cheat_buttons.hpp"
#include "screens/debug/formula_checker.hpp"
#include "screens/debug/image_tester.hpp"
#include "screens/debug/recycler_tester.hpp"
#include "screens/debug/speech_test.hpp"
#include "screens/debug/super_code.hpp"
#include "screens/social/profile/gui_mg_lvl_up_popup.hpp"
#include "support/learner.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/objects/p_building.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <fmt/format.h>

#include <functional>

namespace wb {
namespace {

/// What a cheat could change, to see that nothing did.
struct Holdings {
    double cash, stars, boosts, xp, happiness, population;
    int friends, buildings;
    bool operator==(const Holdings&) const = default;
};

Holdings holdings()
{
    const _player& player = the<_player>();
    return {player.iCash,  player.iSpecial1,      player.iSpecial2, player.iXp,
            player.iHappy, global().g_population, player.iFriends,  count<p_building>()};
}

double device_now(Driver& drive)
{
    drive.game();
    return static_cast<double>(unix_time());
}

/// The developers' numbers; those between them belong to the town.
constexpr int cheat_numbers[] = {99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112,
                                 113, 114, 115, 116, 117, 118, 119, 120, 121, 124, 126, 127, 128, 129,
                                 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 142, 143, 148};

class Cheats : public TownTest {
protected:
    /// The developer's switch of Options.ini, which a shipped game leaves out.
    void switch_on()
    {
        files().write("Options.ini", files().read("Options.ini").value_or("") + "\n[DEBUG]\nCheat=1\n");
        drive.restart();
        reach_town(drive);
        drive.wait(2s);
    }

    /// After a restart: the switch stays in Options.ini, and the town settles.
    void switch_on_again()
    {
        drive.wait(2s);
        global().cheat_mode = true;
    }

    static Ref<btn_super_code> btn_super_code_of(int action)
    {
        for (btn_super_code* button : all<btn_super_code>())
            if (button->action_id == action) return Ref<btn_super_code>(button);
        return {};
    }

    void open_grid()
    {
        drive.tap<obj_context_debug>();
        drive.until<obj_context_debug_action>();
        drive.wait(1s);
    }
};

TEST_F(Cheats, WithTheSwitchesOffNoCheatRunsWhateverAsksForIt)
{
    drive.wait(2s);
    EXPECT_FALSE(exists<obj_context_debug>()) << "no debug button in the default row";
    const Holdings before = holdings();
    // As a notification, a server or a drive script could ask, and even with the flag forced on by something else.
    for (const bool forced : {false, true}) {
        global().cheat_mode = forced;
        for (const int action : cheat_numbers) {
            drive.run_script(fmt::format("action {}\nwait 1", action));
            EXPECT_FALSE(exists<obj_context_debug_action>()) << action;
            EXPECT_FALSE(exists<p_gui_user_confirm>()) << action;
            EXPECT_FALSE((exists<p_modal_gui, oImageTest, gui_stt_test_debug, tst_loot_formula_checker,
                                 QR_system_tester, tb_local_pn_prompt>()))
                << action;
            EXPECT_EQ(holdings(), before) << action;
        }
    }
}

TEST_F(Cheats, WithTheSwitchesOffEvenAGridButtonTappedByAFingerDoesNothing)
{
    drive.wait(2s);
    const Holdings before = holdings();
    // Buttons that only a fault could bring: each hands its number to the box, which refuses it.
    for (const int action : cheat_numbers) {
        const auto button = create<obj_context_debug_action>(640, 360, layer_gui_elements);
        button->action_id = action;
        drive.wait(0.5s);
        drive.tap(button);
        drive.wait(1s);
        destroy_all<obj_context_debug_action>();
        EXPECT_FALSE(exists<p_gui_user_confirm>()) << action;
        EXPECT_FALSE(
            (exists<p_modal_gui, oImageTest, gui_stt_test_debug, tst_loot_formula_checker, QR_system_tester>()))
            << action;
        EXPECT_EQ(holdings(), before) << action;
        drive.wait(1.5s);
    }
}

TEST_F(Cheats, EachCheatOfTheGridChangesWhatItNamesAndTheSaveKeepsWhatItShould)
{
    switch_on();
    // A restart makes a new player, so each reading looks for the present one.
    const auto player = []() -> const _player& { return the<_player>(); };
    struct Cheat {
        const char* label;
        std::function<double()> read;
        std::function<double(double)> expected;
        bool saved; ///< The cheat saves what it changed; the others last for the run, until something else saves.
    };
    const auto cash = [&] { return player().iCash; };
    const auto stars = [&] { return player().iSpecial1; };
    const auto boosts = [&] { return player().iSpecial2; };
    const auto level = [&] { return 1.0 * player().iLevel; };
    const auto plus = [](double amount) { return [amount](double was) { return was + amount; }; };
    const Cheat cheats[] = {
        {"+ Cash", cash, plus(10'000'000), true},
        {"+ Stars", stars, plus(300), true},
        {"Fill Super", boosts, [](double was) { return std::min(was + 500, 1.0 * the<_meta>().max_special2); }, true},
        {"+ Level", level, plus(1), true},
        {"+ XP", [&] { return player().iXp; }, plus(100), true},
        {"+ Friends (Session)", [&] { return 1.0 * player().iFriends; }, plus(10), false},
        {"+ Followers (Session)", [&] { return 1.0 * player().iFollower; }, plus(10), false},
        {"+ Following (Session)", [&] { return 1.0 * player().iFollowing; }, plus(10), false},
        {"+ Happy (Temp)", [&] { return player().iHappy; }, [](double was) { return std::max(100.0, was + 10); },
         false},
        {"Spend All Resources", [&] { return player().iCash + player().iSpecial1 + player().iSpecial2; },
         [](double) { return 0.0; }, true},
    };
    for (const Cheat& cheat : cheats) {
        drive.wait(2s);
        const double was = cheat.read();
        open_grid();
        drive.tap_text(cheat.label);
        drive.gone<obj_context_debug_action>();
        drive.wait(0.5s);
        EXPECT_EQ(cheat.read(), cheat.expected(was)) << cheat.label;
        drive.wait(3s);
        const double now = cheat.read();
        drive.restart();
        reach_town(drive);
        if (cheat.saved) {
            EXPECT_EQ(cheat.read(), now) << cheat.label;
        }
        switch_on_again();
    }
}

TEST_F(Cheats, TheTestCheatGivesEveryBakeryAtWorkAFiveMinuteJob)
{
    switch_on();
    scp_player_add_cash(100'000);
    // A new bakery, whose first job is its building.
    const Ref<p_building> bakery = create_town_object(4, {24, 24}, 0);
    drive.wait(1s);
    ASSERT_GT(bakery->build_time, 0);
    ASSERT_NE(bakery->build_time, 300);
    open_grid();
    drive.tap_text("Test");
    drive.gone<obj_context_debug_action>();
    drive.wait(2s);
    EXPECT_NEAR(bakery->build_time, 298, 1);
}

/// The device's scheduler, as a phone's would take the notification.
struct KeptNotifications : LocalNotifications {
    bool available = false;
    std::vector<LocalNotification> scheduled;
    bool schedule(const LocalNotification& notification) override
    {
        if (available) scheduled.push_back(notification);
        return available;
    }
};

TEST(LocalTestNotification, AsksForItsDelayTitleAndMessageAndSaysWhenTheDeviceHasNoScheduler)
{
    const auto device = std::make_shared<KeptNotifications>();
    Driver drive{{.equip = [device](Platform& platform) { platform.notifications = device; }}};
    start_in_town(drive);
    files().write("Options.ini", files().read("Options.ini").value_or("") + "\n[DEBUG]\nDebug=1\nCheat=1\n");
    drive.restart();
    reach_town(drive);
    const auto ask = [&](bool shoot) {
        drive.wait(2s);
        drive.tap<obj_context_debug>();
        drive.until<obj_context_debug_action>();
        drive.wait(1s);
        drive.tap_text("Local PN");
        for (const char* answer : {"30", "Hi", "Come back"}) {
            drive.until<tb_local_pn_prompt>(2s);
            drive.wait(0.2s);
            if (shoot && answer[0] == '3') drive.shot("local_notification_delay.png");
            drive.type(answer);
            drive.key(Key::enter);
            drive.gone<tb_local_pn_prompt>(1s);
        }
        drive.wait(0.5s);
    };

    ask(true);
    drive.until_text("This device cannot show local notifications.", 3s); // A desktop has no scheduler.
    drive.wait(1s);
    drive.shot("local_notification_unavailable.png");
    drive.tap(the<p_gui_user_confirm>().btn_yes);
    drive.gone<p_gui_user_confirm>();

    device->available = true;
    const double now = device_now(drive);
    ask(false);
    ASSERT_EQ(device->scheduled.size(), 1u);
    const LocalNotification& kept = device->scheduled.front();
    EXPECT_NEAR(kept.fire_time, now + 30, 10);
    EXPECT_EQ(kept.title, "Hi");
    EXPECT_EQ(kept.message, "Come back");
    EXPECT_TRUE(kept.data.starts_with("PN local title = Hi, message = Come back, sent at = 20")) << kept.data;
}

TEST_F(Cheats, TheGridOpensFromTheDebugButtonAndACheatChangesTheSave)
{
    switch_on();
    open_grid();
    drive.shot("cheat_grid.png");
    EXPECT_EQ(count<obj_context_debug_action>(), 35) << "the cheats whose tools exist";
    EXPECT_TRUE(exists<obj_cheat_level_box>());

    const double cash = the<_player>().iCash;
    drive.tap_text("+ Cash");
    drive.gone<obj_context_debug_action>();
    EXPECT_EQ(the<_player>().iCash, cash + 10'000'000);
    drive.wait(2s);
    drive.restart();
    reach_town(drive);
    EXPECT_EQ(the<_player>().iCash, cash + 10'000'000) << "kept in the save";

    drive.wait(2s);
    open_grid();
    drive.tap_text("enable mg_lock");
    drive.gone<obj_context_debug_action>();
    EXPECT_TRUE(global().mg_lock);
    drive.wait(2s);
    open_grid();
    EXPECT_TRUE(drive.shows("disable mg_lock"));
}

TEST_F(Cheats, WipingTheTownAsksFirst)
{
    switch_on();
    const int buildings = count<p_building>();
    ASSERT_GT(buildings, 0);
    const double cash = the<_player>().iCash;

    open_grid();
    drive.tap_text("Nuke City and Player");
    drive.until<p_gui_user_confirm>();
    drive.wait(1.5s);
    drive.shot("cheat_wipe_question.png");
    drive.tap(the<p_gui_user_confirm>().btn_no);
    drive.gone<p_gui_user_confirm>();
    EXPECT_EQ(count<p_building>(), buildings);
    EXPECT_EQ(the<_player>().iCash, cash);

    drive.wait(2s);
    open_grid();
    drive.tap_text("Nuke City and Player");
    drive.until<p_gui_user_confirm>();
    drive.wait(1.5s);
    drive.tap(the<p_gui_user_confirm>().btn_yes);
    drive.gone<p_gui_user_confirm>();
    drive.wait(2s);
    const _player& player = the<_player>();
    EXPECT_EQ(player.dTown, player.defaultTown);
    EXPECT_EQ(player.iCash, 10'000);
    EXPECT_EQ(player.iSpecial1, 5);
    EXPECT_EQ(player.iSpecial2, 0);
    EXPECT_EQ(player.iLevel, 1);
}

TEST_F(Cheats, ACustomLevelClimbsThroughTheLevelsOrSetsALowerOneAtOnce)
{
    switch_on();
    gui_context_box& box = the<gui_context_box>();
    _player& player = the<_player>();
    box.debug_input = "4";
    drive.run_script("action 124\nwait 1");
    EXPECT_EQ(player.iLevel, 4);
    EXPECT_TRUE(box.debug_input.empty());
    while (exists<p_modal_gui>()) {
        drive.key(Key::back);
        drive.wait(2s);
    }
    box.debug_input = "2";
    drive.run_script("action 124\nwait 1");
    EXPECT_EQ(player.iLevel, 2);
    EXPECT_EQ(player.iXp, player.iXpStart);
    drive.run_script("action 117\nwait 0.2\naction 117\nwait 0.2");
    EXPECT_TRUE(drive.shows("Day added : 2"));
}

TEST_F(Cheats, ExitingTheCheatModeTakesTheDebugButtonAway)
{
    switch_on();
    drive.shot("debug_button.png");
    open_grid();
    drive.tap_text("Exit Cheat Mode");
    drive.gone<obj_context_debug_action>();
    drive.wait(3s);
    EXPECT_FALSE(exists<obj_context_debug>());
    const Holdings before = holdings();
    drive.run_script("action 100\nwait 1");
    EXPECT_EQ(holdings(), before);
}

TEST_F(Cheats, TheSuperCodePanelRaisesTheLevelAndGoesWithItsCode)
{
    switch_on();
    _player& player = the<_player>();
    player.cur_cefr_level = 2;
    drive.tap<obj_context_super_code>();
    drive.until<_super_code>();
    drive.wait(1s);
    EXPECT_FALSE(exists<p_context_box_button>()) << "the row waits while the panel is open";
    drive.shot("super_code.png");

    // The sub-level goes up and stays within 1 to 3; the panel stays open meanwhile.
    player.cur_cefr_sub_level = 2;
    for (int tap = 0; tap < 2; ++tap) {
        drive.tap(btn_super_code_of(context_action::raise_cefr_step.number));
        drive.wait(0.5s);
    }
    EXPECT_EQ(player.cur_cefr_sub_level, 3);
    EXPECT_EQ(the<_super_code>()._cefr_sublevel, 3);

    drive.tap(btn_super_code_of(context_action::raise_cefr.number));
    drive.gone<_super_code>();
    EXPECT_EQ(player.cur_cefr_level, 3);
    EXPECT_EQ(player.dEval.substr(0, 3), "[3-");
    drive.until<gui_mg_lvl_up_popup>();
    drive.wait(1s);
    drive.shot("super_code_level_up.png");
    drive.tap<btn_icon_center>();
    drive.gone<gui_mg_lvl_up_popup>();
    drive.wait(3s);
    EXPECT_FALSE(global().super_code) << "without the developer mode the code goes with its panel";
    EXPECT_FALSE(exists<obj_context_super_code>());
    EXPECT_TRUE(exists<obj_context_debug>()) << "the cheat mode stays";
}

} // namespace
} // namespace wb
