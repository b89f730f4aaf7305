/*
 * Tests the developer cheats from both sides: without their switch no number may have an effect,
 * and with it each must change what it names and nothing else. Snapshots carry the proof: Holdings
 * for the tests that expect no change, and Kept for the long grid test, which applies the expected
 * change to a copy and compares the whole. That test compares twice, once in the running game and
 * once after a restart, because some changes are saved and others last only for the run. The
 * remaining tests follow single tools through their prompts, questions and panels.
 */
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/_meta.hpp"
#include "minigames/framework/window/gui_load_screen_speech.hpp"
#include "platform/files.hpp"
#include "platform/key.hpp"
#include "platform/platform.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/levels.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "rewards/language/gui_language_change.hpp"
#include "rewards/notifications/_notification.hpp"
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
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/objects/p_building.hpp"
#include "town/tools/panels/gui_building_unlocked.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <functional>

namespace wb {
namespace {

/// What a cheat could change, to see that nothing did.
struct Holdings {
    double cash, stars, boosts, xp, happiness, population;
    int friends, buildings;
    // Compares member by member and exactly, so even a fraction of experience gained would show.
    bool operator==(const Holdings&) const = default;
};

Holdings holdings()
{
    const _player& player = the<_player>();
    // The population comes from the globals and the buildings from a count of living instances;
    // the rest are the player's own fields.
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
        // Options are read at the start, so the line takes effect only through the restart that
        // follows. The file's earlier content is kept.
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
        // An empty reference means that the panel has no button for this number.
        return {};
    }

    void open_grid()
    {
        // The debug button is there only in cheat mode, so switch_on() has to come first.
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
        // The flag alone, without the line in Options.ini, must not be enough, so the second round
        // sets it by hand.
        global().cheat_mode = forced;
        for (const int action : cheat_numbers) {
            // The script asks for the action directly, with no button involved, and gives it a
            // second to show an effect.
            drive.run_script(fmt::format("action {}\nwait 1", action));
            EXPECT_FALSE(exists<obj_context_debug_action>()) << action;
            EXPECT_FALSE(exists<p_gui_user_confirm>()) << action;
            // The inner parentheses keep the commas of the template arguments from splitting the
            // macro's argument.
            EXPECT_FALSE((exists<p_modal_gui, oImageTest, gui_stt_test_debug, tst_loot_formula_checker,
                                 QR_system_tester, tb_local_pn_prompt>()))
                << action;
            // The snapshot is taken once, before the loops, so small changes could not add up
            // unseen over the numbers.
            EXPECT_EQ(holdings(), before) << action;
        }
    }
}

TEST_F(Cheats, WithTheSwitchesOffEvenAGridButtonTappedByAFingerDoesNothing)
{
    drive.wait(2s);
    const Holdings before = holdings();
    const int cefr = the<_player>().cur_cefr_level;
    const int level = the<_player>().iLevel;
    // Buttons that only a fault could bring: each hands its number to the box, which refuses it.
    for (const int action : cheat_numbers) {
        const auto button = create<obj_context_debug_action>(640, 360, layer_gui_elements);
        // The number is set after creation, so the same kind of button can stand for any cheat in
        // turn.
        button->action_id = action;
        drive.wait(0.5s);
        drive.tap(button);
        drive.wait(1s);
        // The button is removed by hand, since a refused cheat need not close it, and the next one
        // is made at the same spot.
        destroy_all<obj_context_debug_action>();
        EXPECT_FALSE(exists<p_gui_user_confirm>()) << action;
        EXPECT_FALSE(
            (exists<p_modal_gui, oImageTest, gui_stt_test_debug, tst_loot_formula_checker, QR_system_tester>()))
            << action;
        EXPECT_EQ(holdings(), before) << action;
        drive.wait(1.5s);
    }
    // The CEFR panel's buttons, and a level typed into the grid's box.
    for (const int action : {130, 136, 137, 142, 143}) {
        const auto button = create<btn_super_code>(640, 360, layer_gui_elements);
        button->action_id = action;
        drive.wait(0.5s);
        drive.tap(button);
        drive.wait(1s);
        destroy_all<btn_super_code>();
        // These numbers could change the language level or the lock, which Holdings does not
        // contain, so both are checked apart.
        EXPECT_EQ(the<_player>().cur_cefr_level, cefr) << action;
        EXPECT_FALSE(global().mg_lock) << action;
    }
    // The box lives only beside the grid's buttons.
    create<obj_context_debug_action>(640, 500, layer_gui_elements)->action_id = 118;
    // The box is made well above its companion button, so that the tap meets the box and not the
    // button.
    create<obj_cheat_level_box>(640, 360, layer_gui_elements);
    drive.wait(0.5s);
    drive.tap<obj_cheat_level_box>();
    drive.type("9");
    drive.key(Key::enter);
    drive.wait(1.5s);
    destroy_all<obj_context_debug_action>();
    EXPECT_EQ(holdings(), before) << "the level box";
    // Holdings has no level in it, so a change that left the experience alone would show only
    // here.
    EXPECT_EQ(the<_player>().iLevel, level);
}

/// What a cheat may change of the learner and of the run, as the save or the run holds it.
struct Kept {
    double cash, stars, boosts, xp;
    int level, friends, followers, following, cefr;
    std::string town, history;
    bool daily_reward_owed, come_back_bonus;
    bool debug, cheats, super_code, mg_lock, tracking, awards, simple_sign_in, high_latency;
    bool operator==(const Kept&) const = default;
};

Kept kept_now()
{
    const _player& player = the<_player>();
    const Globals& run = global();
    const auto& states = the<_notification>().notif_state;
    // Looked up with find, because indexing the map would add the state while merely reading it. A
    // missing state counts as no bonus.
    const auto come_back = states.find("bonuscomeback");
    // The values fill Kept by position, so this order has to follow its declaration. Of the
    // history only the first three characters are taken, such as "[3-", which hold the level; the
    // entries behind it are not compared.
    return {player.iCash,
            player.iSpecial1,
            player.iSpecial2,
            player.iXp,
            player.iLevel,
            player.iFriends,
            player.iFollower,
            player.iFollowing,
            player.cur_cefr_level,
            player.dTown,
            player.dEval.substr(0, 3),
            player.i_curent_acc_reward,
            come_back != states.end() && come_back->second,
            run.debug,
            run.cheat_mode,
            run.super_code,
            run.mg_lock,
            run.send_tracking,
            run.award_cards,
            run.simplify_login,
            run.high_latency};
}

// GoogleTest finds this by its name and the argument's type and uses it when a comparison fails;
// otherwise it would print the raw bytes. The town is given by its length, as its text would drown
// the rest.
void PrintTo(const Kept& k, std::ostream* out)
{
    *out << fmt::format("cash {} stars {} boosts {} xp {} level {} friends {} {} {} cefr {} history {} town of {} "
                        "chars, daily {} come-back {}, debug {} cheats {} super {} mg_lock {} tracking {} awards {} "
                        "simple sign-in {} latency {}",
                        k.cash, k.stars, k.boosts, k.xp, k.level, k.friends, k.followers, k.following, k.cefr,
                        k.history, k.town.size(), k.daily_reward_owed, k.come_back_bonus, k.debug, k.cheats,
                        k.super_code, k.mg_lock, k.tracking, k.awards, k.simple_sign_in, k.high_latency);
}

// Counts up from 1 for as long as the next level's start has been reached. Experience exactly at
// the start of level 3 gives 3, one point less gives 2, and anything below the start of level 2
// gives 1. It ends because the starts rise past the experience.
int level_of(double xp)
{
    int level = 1;
    while (level_range(level + 1).start <= xp) ++level;
    return level;
}

TEST_F(Cheats, EachCheatOfTheGridChangesWhatItNamesAndTheSaveKeepsWhatItShould)
{
    switch_on();
    using Change = std::function<void(Kept&)>;
    // An expectation that leaves the copy as it was, which is a real check: nothing at all may
    // differ. It is not the same as nullptr, which skips the prediction.
    const Change nothing = [](Kept&) {};
    const auto add_xp = [](double amount) {
        return [amount](Kept& k) {
            // The level is worked out again from the new sum, so the expectation holds whether or
            // not the gain crosses a level.
            k.xp += amount;
            k.level = level_of(k.xp);
        };
    };
    // The default town is read when the expectation runs, not when the table is built.
    const auto start_again = [](Kept& k) { k.town = the<_player>().defaultTown; };
    struct Row {
        const char* label;
        Change in_the_run; ///< What changes at once.
        /// What a start finds changed. The switches start afresh; the session's counts are saved by the next save
        /// of anything else, such as the one on quitting.
        Change in_the_save;
        std::function<bool()> opened = [] { return true; }; ///< The screen or tool that it opens.
        // Set for the rows that were given a check of their own; those also get a picture.
        bool shows_something = false;
        int action = 0; ///< For a label that two buttons share, the one that is tapped.
    };
    // For changes that a start keeps: one function serves for the run and for the save.
    const auto same = [](Change change) { return std::pair{change, change}; };
    // An empty check is replaced by one that is true, so the loop can call it without asking.
    // Whether one was given is noted from the parameter, before that difference is lost.
    const auto row = [](const char* label, std::pair<Change, Change> changes, std::function<bool()> opened = {}) {
        return Row{label, changes.first, changes.second, opened ? opened : [] { return true; }, bool(opened)};
    };
    const auto row_of = [&row](int action, const char* label, std::pair<Change, Change> changes,
                               std::function<bool()> opened) {
        Row made = row(label, changes, opened);
        made.action = action;
        return made;
    };
    // The order matters, since the rows share one learner and each begins with what the earlier
    // ones left: the wipes come near the end and leaving the cheat mode comes last. The population
    // row remembers its starting figure while the table is built, before any cheat has run.
    const Row rows[] = {
        row("+ Cash", same([](Kept& k) { k.cash += 10'000'000; })),
        row("+ Friends (Session)", same([](Kept& k) { k.friends += 10; })),
        row("+ Followers (Session)", same([](Kept& k) { k.followers += 10; })),
        row("+ Following (Session)", same([](Kept& k) { k.following += 10; })),
        row("+ Stars", same([](Kept& k) { k.stars += 300; })),
        row("Fill Super", same([](Kept& k) { k.boosts = std::min(k.boosts + 500, 1.0 * the<_meta>().max_special2); })),
        row("+ XP", same(add_xp(100))),
        row("+ Level", same([](Kept& k) {
                // The gain is the width of the present level's range, and at least 1. Which level
                // that leads to is left to level_of().
                const LevelRange range = level_range(k.level);
                k.xp += std::max(1.0, range.end - range.start);
                k.level = level_of(k.xp);
            })),
        row("Daily Reward", {[](Kept& k) { k.daily_reward_owed = true; }, nothing}),
        row("High Latency Toggle", {[](Kept& k) { k.high_latency = !k.high_latency; }, nothing}),
        // The job ends a second later and pays its experience, which is the save's; nullptr: what the run holds then.
        row("Finish Now", {nullptr, nullptr},
            [] {
                // Only a building of kind 4 that is still at work counts against the cheat; the
                // loop below puts one up just for this row.
                for (const p_building* bakery : all<p_building>())
                    if (bakery->object_id == 4 && bakery->has_running_job()) return false;
                return true;
            }),
        row("+ Population (Temp)", same(nothing),
            [was = global().g_population] { return global().g_population >= was + 100; }),
        row("+ Happy (Temp)", same(nothing), [] { return the<_player>().iHappy >= 100; }),
        row("Back", same(nothing)),
        row("Get Reward", same(nothing)),
        row("PN reward", {[](Kept& k) { k.come_back_bonus = true; }, nothing}),
        row("enable mg_lock", {[](Kept& k) { k.mg_lock = true; }, nothing}),
        row("disable tracking", {[](Kept& k) { k.tracking = false; }, nothing}),
        row("disable mg awards", {[](Kept& k) { k.awards = false; }, nothing}),
        row("disable new NPE", {[](Kept& k) { k.simple_sign_in = false; }, nothing}),
        row("Test", same(nothing)),
        row_of(69, "Debug", same(nothing), [] { return exists<gui_building_unlocked>(); }),
        row_of(134, "Debug", same(nothing), [] { return exists<gui_load_screen_speech>(); }),
        // Climbing to a typed level pays each level's prizes on the way, which are the save's.
        row("Custom Level", {nullptr, nullptr}, [] { return the<_player>().iLevel == 6; }),
        row("Change language pop", same(nothing), [] { return exists<gui_language_change>(); }),
        // The cards' prizes are the save's once they are turned.
        row("Goto Rewards", {nothing, nullptr}, [] { return exists<gui_card_reward>(); }),
        row("open QR tester", same(nothing), [] { return exists<QR_system_tester>(); }),
        row("Image Tester", same(nothing), [] { return exists<oImageTest>(); }),
        row("Check reward card formulas", same(nothing), [] { return exists<tst_loot_formula_checker>(); }),
        row("STT Test", same(nothing), [] { return exists<gui_stt_test_debug>(); }),
        // The typed local notification answers only the developer mode, Debug=1, which this Options.ini leaves off.
        row("Local PN", same(nothing), [] { return !exists<tb_local_pn_prompt>(); }),
        row("Reset to Pre-A", same([](Kept& k) {
                // Both places that hold the language level have to fall back, the number and the
                // beginning of the history.
                k.cefr = 1;
                k.history = "[1-";
            })),
        row("Spend All Resources", same([](Kept& k) { k.cash = k.stars = k.boosts = 0; })),
        row("Nuke City", same(start_again)),
        row("Nuke City and Player", same([start_again](Kept& k) {
                // The wipe of the player includes the wipe of the town, and then sets the balances
                // to fixed amounts, whatever they were before.
                start_again(k);
                k.cash = 10'000;
                k.stars = 5;
                k.boosts = 0;
                k.xp = 0;
                k.level = 1;
                k.friends = k.followers = k.following = 0;
            })),
        row("Exit Cheat Mode", {[](Kept& k) { k.debug = k.cheats = k.super_code = false; }, nothing}),
    };
    for (const Row& cheat : rows) {
        SCOPED_TRACE(cheat.label);
        drive.wait(2s);
        const std::string_view label = cheat.label;
        // Raised first, so that the fall to 1 is a change that can be seen.
        if (label == "Reset to Pre-A") the<_player>().cur_cefr_level = 3;
        if (label == "Finish Now") {
            // The cash pays for the bakery, whose own building is the job that the cheat is to
            // finish.
            scp_player_add_cash(100'000);
            create_town_object(4, {24, 24}, 0);
            drive.wait(1s);
        }
        // Taken after the preparations above, so that their cost is not put down to the cheat.
        const Kept before = kept_now();
        open_grid();
        // There are three ways to the cheat: by number when two buttons share a label, by typing
        // into the level box, and otherwise by the label.
        if (cheat.action != 0) {
            Ref<obj_context_debug_action> button;
            for (obj_context_debug_action* each : all<obj_context_debug_action>())
                if (each->action_id == cheat.action) button = Ref<obj_context_debug_action>(each);
            // Without a match the reference would be empty, and the tap below would have nothing
            // to aim at.
            ASSERT_TRUE(button);
            EXPECT_EQ(button->text, label);
            drive.tap(button);
        } else if (label == "Custom Level") {
            drive.tap<obj_cheat_level_box>();
            drive.type("6");
            drive.key(Key::enter);
        } else {
            drive.tap_text(cheat.label);
        }
        // Matches both wipes, which ask before they act. The other cheats run at once.
        if (label.starts_with("Nuke")) {
            drive.until<p_gui_user_confirm>();
            drive.wait(1.5s);
            drive.tap(the<p_gui_user_confirm>().btn_yes);
        }
        // A cheat closes the grid, so its going shows that the tap was taken.
        drive.gone<obj_context_debug_action>();
        drive.wait(1s);
        // Without a prediction the state is not compared here; the row's own check still applies.
        if (cheat.in_the_run) {
            Kept in_the_run = before;
            cheat.in_the_run(in_the_run);
            EXPECT_EQ(kept_now(), in_the_run);
        }
        EXPECT_TRUE(cheat.opened());
        if (cheat.shows_something) {
            drive.wait(1s);
            std::string name = cheat.label;
            // Turns the label into a file name: "+ Cash" becomes "__Cash". The cast is needed
            // because isalnum is undefined for negative characters.
            std::ranges::replace_if(
                name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
            // The number at the end keeps the two Debug pictures apart, as cheat_Debug_69.png and
            // cheat_Debug_134.png.
            drive.shot(fmt::format("cheat_{}{}.png", name, cheat.action != 0 ? fmt::format("_{}", cheat.action) : ""));
        }
        drive.wait(2s);
        // Starts again from the state before the cheat, not from the run's, so a change that is
        // not saved has to vanish.
        Kept in_the_save = before;
        if (cheat.in_the_save) {
            cheat.in_the_save(in_the_save);
        } else {
            // The cards are turned by tapping the middle of the screen until their window is gone.
            // The limit of 20 taps keeps a stuck window from holding the test for ever.
            for (int tap = 0; tap < 20 && exists<gui_card_reward>(); ++tap) {
                drive.tap(screen_centre);
                drive.wait(0.5s);
            }
            drive.gone<gui_card_reward>(10s);
            drive.wait(2s);
            // The prizes cannot be foretold, so the state just before the restart becomes what the
            // restart must bring back.
            in_the_save = kept_now();
        }
        drive.restart();
        reach_town(drive);
        switch_on_again();
        // The whole state is compared, so a cheat that saved something beside its purpose would
        // fail here too.
        EXPECT_EQ(kept_now(), in_the_save);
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
    // Were the building time 300 already, the cheat's five minutes could not be told from it.
    ASSERT_NE(bakery->build_time, 300);
    open_grid();
    drive.tap_text("Test");
    drive.gone<obj_context_debug_action>();
    drive.wait(2s);
    // The job is set to 300 seconds and counts down during the pause of 2 seconds, which leaves
    // 298; the second either way allows for frames.
    EXPECT_NEAR(bakery->build_time, 298, 1);
}

/// The device's scheduler, as a phone's would take the notification.
struct KeptNotifications : LocalNotifications {
    bool available = false;
    std::vector<LocalNotification> scheduled;
    bool schedule(const LocalNotification& notification) override
    {
        // A refused notification is not stored, and the result tells the caller so.
        if (available) scheduled.push_back(notification);
        return available;
    }
};

TEST(LocalTestNotification, AsksForItsDelayTitleAndMessageAndSaysWhenTheDeviceHasNoScheduler)
{
    // The test and the game's platform share this object, so the test can switch the scheduler on
    // later and read what arrived. The capture also lets the platform be equipped with the same
    // one again.
    const auto device = std::make_shared<KeptNotifications>();
    Driver drive{{.equip = [device](Platform& platform) { platform.notifications = device; }}};
    start_in_town(drive);
    // Both switches are needed: Cheat=1 brings the grid, and Debug=1 lets the typed notification
    // ask its questions.
    files().write("Options.ini", files().read("Options.ini").value_or("") + "\n[DEBUG]\nDebug=1\nCheat=1\n");
    drive.restart();
    reach_town(drive);
    const auto ask = [&](bool shoot) {
        drive.wait(2s);
        drive.tap<obj_context_debug>();
        drive.until<obj_context_debug_action>();
        drive.wait(1s);
        drive.tap_text("Local PN");
        // The prompts come one after another in this order: delay, title, message.
        for (const char* answer : {"30", "Hi", "Come back"}) {
            drive.until<tb_local_pn_prompt>(2s);
            drive.wait(0.2s);
            if (shoot && answer[0] == '3') drive.shot("local_notification_delay.png");
            drive.type(answer);
            drive.key(Key::enter);
            // Each prompt must be gone before the next is awaited, or the old one would be taken
            // for the new and typed into twice.
            drive.gone<tb_local_pn_prompt>(1s);
        }
        drive.wait(0.5s);
    };

    ask(true);
    drive.until_text("This device cannot show local notifications.", 3s); // A desktop has no scheduler.
    drive.wait(1s);
    drive.shot("local_notification_unavailable.png");
    // Closes the notice first, since ask() starts from the debug button in the town.
    drive.tap(the<p_gui_user_confirm>().btn_yes);
    drive.gone<p_gui_user_confirm>();

    device->available = true;
    // Read before ask(), whose pauses alone pass 3.6 seconds before the third answer. The
    // notification is therefore due somewhat later than now + 30, and the tolerance of 10 covers
    // that.
    const double now = device_now(drive);
    ask(false);
    // Exactly one: the first attempt, made without a scheduler, left nothing behind.
    ASSERT_EQ(device->scheduled.size(), 1u);
    const LocalNotification& kept = device->scheduled.front();
    EXPECT_NEAR(kept.fire_time, now + 30, 10);
    EXPECT_EQ(kept.title, "Hi");
    EXPECT_EQ(kept.message, "Come back");
    // The rest of the text depends on the clock, so only its steady beginning is compared.
    EXPECT_TRUE(kept.data.starts_with("PN local title = Hi, message = Come back, sent at = 20")) << kept.data;
}

TEST_F(Cheats, TheGridOpensFromTheDebugButtonAndACheatChangesTheSave)
{
    switch_on();
    open_grid();
    drive.shot("cheat_grid.png");
    EXPECT_EQ(count<obj_context_debug_action>(), 35) << "the cheats whose tools exist";
    EXPECT_TRUE(exists<obj_cheat_level_box>());
    // The day's note stands clear of the grid, which stays open under it.
    drive.run_script("action 117\nwait 0.2");
    const auto note = label_near(drive, "Day added : 1", 0);
    ASSERT_TRUE(note) << drive.dump();
    // If the grid had closed, the loop below would find nothing to overlap and prove nothing.
    ASSERT_EQ(count<obj_context_debug_action>(), 35);
    for (const btn_parent* button : all<btn_parent>()) {
        // A button with the note's own text is passed over, as it would overlap itself.
        if (!button->visible || button->text == note->text) continue;
        EXPECT_FALSE(drive.box(*button).overlaps(note->area)) << button->text;
    }
    drive.wait(1.5s);

    const double cash = the<_player>().iCash;
    drive.tap_text("+ Cash");
    drive.gone<obj_context_debug_action>();
    EXPECT_EQ(the<_player>().iCash, cash + 10'000'000);
    // Gives the game time to save before the restart puts the save to the test.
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
    // The label names what a tap would do next, so it has turned round now that the lock is on.
    EXPECT_TRUE(drive.shows("disable mg_lock"));
}

TEST_F(Cheats, WipingTheTownAsksFirst)
{
    switch_on();
    const int buildings = count<p_building>();
    // An empty town could not show whether the answer "no" spared it.
    ASSERT_GT(buildings, 0);
    const double cash = the<_player>().iCash;

    open_grid();
    drive.tap_text("Nuke City and Player");
    drive.until<p_gui_user_confirm>();
    drive.wait(1.5s);
    drive.shot("cheat_wipe_question.png");
    // The refusal comes first and has to leave town and cash alone; the same path is then taken
    // again with "yes".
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
    // The town equals the starting one and the balances are the fixed amounts of a new player, not
    // the old ones reduced.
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
    // The cheat takes its level from this text. Writing it here stands for typing it into the
    // grid's box.
    box.debug_input = "4";
    drive.run_script("action 124\nwait 1");
    EXPECT_EQ(player.iLevel, 4);
    // The text is used up, so a later request cannot repeat the level by accident.
    EXPECT_TRUE(box.debug_input.empty());
    // The climb opens windows on its way, and they are closed one by one before the next request.
    while (exists<p_modal_gui>()) {
        drive.key(Key::back);
        drive.wait(2s);
    }
    box.debug_input = "2";
    drive.run_script("action 124\nwait 1");
    EXPECT_EQ(player.iLevel, 2);
    // Going down puts the experience at the very start of the level, so that the two agree.
    EXPECT_EQ(player.iXp, player.iXpStart);
    // The second request follows while the first note is still fresh, and the count goes on from 1
    // to 2.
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
    // With the button gone the action is still asked for by script, and it has to be refused as
    // well.
    drive.run_script("action 100\nwait 1");
    EXPECT_EQ(holdings(), before);
}

TEST_F(Cheats, TheSuperCodePanelRaisesTheLevelAndGoesWithItsCode)
{
    switch_on();
    _player& player = the<_player>();
    // A known level below the target, so that one raise leads to 3.
    player.cur_cefr_level = 2;
    drive.tap<obj_context_super_code>();
    drive.until<_super_code>();
    drive.wait(1s);
    EXPECT_FALSE(exists<p_context_box_button>()) << "the row waits while the panel is open";
    drive.shot("super_code.png");

    // The sub-level goes up and stays within 1 to 3; the panel stays open meanwhile.
    player.cur_cefr_sub_level = 2;
    // The first tap goes from 2 to 3 and the second has to stay at 3.
    for (int tap = 0; tap < 2; ++tap) {
        drive.tap(btn_super_code_of(context_action::raise_cefr_step.number));
        drive.wait(0.5s);
    }
    EXPECT_EQ(player.cur_cefr_sub_level, 3);
    // The panel keeps a copy of the sub-level for itself, which must follow the player's.
    EXPECT_EQ(the<_super_code>()._cefr_sublevel, 3);

    // Unlike the sub-level, a whole level closes the panel and brings up the level-up window.
    drive.tap(btn_super_code_of(context_action::raise_cefr.number));
    drive.gone<_super_code>();
    EXPECT_EQ(player.cur_cefr_level, 3);
    // The history's beginning has to name the new level too, since the level is held in both
    // places.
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
