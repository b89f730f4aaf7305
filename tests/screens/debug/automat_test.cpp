/*
 * Runs the built-in player that works through a script of accounts, games, plays and minutes.
 * play() writes the script and the developer switch and then restarts, because both are read at
 * the start. The tests follow the harness through _Automat's public counts and lists, and judge it
 * by what it leaves behind: kept scores, building levels, or the login screen. Giving it no plays
 * keeps it out of the games, so that its dealings with the town can be watched alone.
 */
#include "drive/virtual_speech.hpp"
#include "minigames/actions.hpp"
#include "minigames/cards/hear_and_say/btn_mg_12_inherited_mic1.hpp"
#include "minigames/cards/hear_and_say/gui_mg_12.hpp"
#include "minigames/framework/progress/scores.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/sentences/conveyor/conveyor_buttons.hpp"
#include "minigames/sentences/conveyor/gui_mg_8.hpp"
#include "minigames/speaking/drive/gui_mg_2.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "rewards/notifications/p_notification_button.hpp"
#include "screens/debug/automat/_Automat.hpp"
#include "screens/login/btn_profile_select.hpp"
#include "support/minigame.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/objects/p_building.hpp"
#include "ui/buttons/microphone_buttons.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace wb {
namespace {

/// A learner on a level that shows every game, in a game started with the harness.
class AutoPlay : public testing::Test {
protected:
    AutoPlay()
    {
        start_in_town(drive);
        place_learner(drive, 3);
    }

    /// The DEBUG switch and the script, then a start that reads them.
    void play(std::string_view games, int plays, int minutes)
    {
        // Read before the restart, while the learner is at hand; the script names the account by
        // this id.
        const UserId uid = the<_player>().iUID;
        // The section is added to whatever the file holds, and a missing file counts as empty.
        files().write("Options.ini", files().read("Options.ini").value_or("") + "\n[DEBUG]\nDebug=1\n");
        files().write("Automat.xml", fmt::format("<root><accounts><R0><ID>{}</ID><Games>{}</Games><Plays>{}</Plays>"
                                                 "<Time>{}</Time></R0></accounts></root>",
                                                 uid, games, plays, minutes));
        drive.restart();
        reach_town(drive);
    }

    Driver drive{{.automat = true}};
};

TEST_F(AutoPlay, WithoutTheDeveloperSwitchTheHarnessLeavesAtOnce)
{
    // The script is there but Debug=1 is not, so a script alone must start nothing.
    files().write("Automat.xml", "<root><accounts><R0><Games>34</Games></R0></accounts></root>");
    drive.restart();
    reach_town(drive);
    drive.wait(30s);
    EXPECT_FALSE(exists<_Automat>());
    EXPECT_FALSE(exists<p_gui_mg_parent>());
}

TEST_F(AutoPlay, PlaysEveryGameToItsResultSayingWhatIsToBeSaidAndAnswersTheTownOnTheWay)
{
    // Every game, the speaking ones too: the harness says their answers into the microphone itself.
    std::set<std::string> games;
    for (const MinigameTraits& game : registered_minigames())
        games.insert(std::to_string(context_action::minigame(game.number).number));
    // As many plays as games, so the list is used up exactly when each game has been picked once.
    play(fmt::format("{}", fmt::join(games, ",")), static_cast<int>(games.size()), 120);
    ASSERT_TRUE(exists<_Automat>());
    const _Automat& automat = the<_Automat>();
    drive.until([&] { return automat.finished_games.size() == games.size(); }, "every game's result", 7200s);
    // Equal sizes alone would allow a repeat; with the equal set as well, no game came twice.
    EXPECT_EQ(std::set(automat.finished_games.begin(), automat.finished_games.end()), games)
        << "each picked once, at random, from the list";
    // Offline, each game keeps its stars for the server. Every answer is right, the spoken ones too; only the
    // grammar game's clock takes a star from a player that waits seconds between its moves.
    std::map<int, int> stars;
    for (const StoredScore& kept : kept_scores(the<_player>().iUID)) stars[kept.game] = kept.score;
    for (const MinigameTraits& game : registered_minigames())
        EXPECT_GE(stars[game.number], game.number == 7 ? 4 : 5) << "game " << game.number;
    // With no plays left it only answers the town, and the screens that open close again.
    drive.until([&] { return !automat.command_busy && !exists<p_modal_gui>(); }, "the town at rest", 120s);
    drive.shot("automat_done.png");
    drive.wait(60s);
    EXPECT_FALSE(exists<p_gui_mg_parent>()) << "no more plays";
}

TEST_F(AutoPlay, AnInstantUpgradeGoesToTheBuildingWithTheMostLevelsLeft)
{
    play("34", 0, 30);
    const auto levels = [] {
        std::map<int, int> by_building;
        for (const p_building* building : all<p_building>()) by_building[building->id] = building->building_level;
        return by_building;
    };
    const auto before = levels();
    const auto levels_left = [](const p_building& building) {
        // A building with a running build time counts as having none left, so it is no candidate
        // for the upgrade.
        return building.build_time == 0 ? building.building_level_max - building.building_level : 0;
    };
    int most_left = 0;
    for (const p_building* building : all<p_building>()) most_left = std::max(most_left, levels_left(*building));
    // The upgrade is worth two levels, so some building must have room for both.
    ASSERT_GE(most_left, 2);
    the<_player>().upgrade_tier = 2;
    set_notification_available("buildinginstupgrade");
    refresh_notification_buttons();
    drive.until([] { return exists<p_notification_button>(); }, "the notification", 60s);
    drive.until([] { return the<_player>().upgrade_tier == 0; }, "the upgrade", 120s);
    drive.wait(3s);
    const auto after = levels();
    int risen = 0;
    for (const auto& [building, level] : after) {
        if (level == before.at(building)) continue;
        ++risen;
        const auto upgraded = Ref<p_building>(building);
        // Whatever rose must have been a building with the most levels left: with 5 left before,
        // it has 3 now, and 3 + 2 is 5.
        EXPECT_EQ(levels_left(*upgraded) + 2, most_left);
    }
    // Several buildings may tie for the most, but only one may rise.
    EXPECT_EQ(risen, 1);
}

TEST_F(AutoPlay, AtTheEndOfItsTimeTheAccountIsLoggedOutAndTheNextOneIn)
{
    // One minute of time and no plays, so the clock alone ends the run.
    play("34", 0, 1);
    const _Automat& automat = the<_Automat>();
    drive.until([] { return exists<btn_profile_select>(); }, "the logout", 120s);
    // The script holds a single account, and a second run begins after the logout all the same.
    drive.until([&] { return automat.runs_started == 2; }, "the next run", 60s);
    EXPECT_TRUE(automat.finished_games.empty()) << "no plays";
}

} // namespace
} // namespace wb
