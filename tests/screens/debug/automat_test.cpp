#include "platform/files.hpp"
#include "player/_player.hpp"
#include "screens/debug/automat/_Automat.hpp"
#include "screens/login/btn_profile_select.hpp"
#include "support/minigame.hpp"

#include <fmt/format.h>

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
        const UserId uid = the<_player>().iUID;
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
    files().write("Automat.xml", "<root><accounts><R0><Games>34</Games></R0></accounts></root>");
    drive.restart();
    reach_town(drive);
    drive.wait(30s);
    EXPECT_FALSE(exists<_Automat>());
    EXPECT_FALSE(exists<p_gui_mg_parent>());
}

TEST_F(AutoPlay, PlaysEveryGameThatHasAPlayerToItsResultAndAnswersTheTownOnTheWay)
{
    // The speaking games have no player: what the microphone hears is the room's.
    const std::set<std::string> games{"28", "31", "33", "34", "37", "38", "41"};
    play("28,31,33,34,37,38,41", 7, 60);
    ASSERT_TRUE(exists<_Automat>());
    const _Automat& automat = the<_Automat>();
    drive.until([&] { return automat.finished_games.size() == games.size(); }, "every game's result", 3600s);
    EXPECT_EQ(std::set(automat.finished_games.begin(), automat.finished_games.end()), games)
        << "each picked once, at random, from the list";
    // With no plays left it only answers the town, and the screens that open close again.
    drive.until([&] { return !automat.command_busy && !exists<p_modal_gui>(); }, "the town at rest", 120s);
    drive.shot("automat_done.png");
    drive.wait(60s);
    EXPECT_FALSE(exists<p_gui_mg_parent>()) << "no more plays";
}

TEST_F(AutoPlay, AtTheEndOfItsTimeTheAccountIsLoggedOutAndTheNextOneIn)
{
    play("34", 0, 1);
    const _Automat& automat = the<_Automat>();
    drive.until([] { return exists<btn_profile_select>(); }, "the logout", 120s);
    drive.until([&] { return automat.runs_started == 2; }, "the next run", 60s);
    EXPECT_TRUE(automat.finished_games.empty()) << "no plays";
}

} // namespace
} // namespace wb
