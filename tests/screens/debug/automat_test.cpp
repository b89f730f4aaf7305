#include "drive/virtual_speech.hpp"
#include "minigames/cards/hear_and_say/btn_mg_12_inherited_mic1.hpp"
#include "minigames/cards/hear_and_say/gui_mg_12.hpp"
#include "minigames/sentences/conveyor/conveyor_buttons.hpp"
#include "minigames/sentences/conveyor/gui_mg_8.hpp"
#include "minigames/speaking/drive/gui_mg_2.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "screens/debug/automat/_Automat.hpp"
#include "screens/login/btn_profile_select.hpp"
#include "support/minigame.hpp"
#include "ui/buttons/microphone_buttons.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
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

TEST_F(AutoPlay, TheSpokenGamesArePlayedByTheMicrophoneAndWhatTheRoomSays)
{
    struct Spoken {
        const char* game;
        /// The word the open microphone waits for, or "" while it is not open for one.
        std::function<std::string()> awaited;
    };
    const Spoken spoken[] = {
        {"29",
         [] {
             const auto game = first<gui_mg_2>();
             return game && game->microphone && game->microphone->can_click && !game->user_input ? game->s_down_word
                                                                                                 : "";
         }},
        {"35",
         [] {
             const auto game = first<gui_mg_8>();
             return game && game->b_mic && !game->b_mic->disable && game->b_mic->can_click ? game->word() : "";
         }},
        {"39",
         [] {
             const auto game = first<gui_mg_12>();
             return game && !game->is_changing_word && game->microphone && !game->microphone->disable &&
                            game->microphone->can_click
                        ? game->slots[game->word_index].word
                        : "";
         }},
    };
    const std::string list = "29,35,39";
    play(list, 3, 60);
    const _Automat& automat = the<_Automat>();
    // The room: a learner beside the harness says each word once the microphone waits for it.
    std::string last_said;
    for (int step = 0; step < 2400 && automat.finished_games.size() < std::size(spoken); ++step) {
        for (const Spoken& each : spoken) {
            const std::string word = each.awaited();
            if (!word.empty() && word != last_said) drive.speech().say(last_said = word);
        }
        drive.wait(0.5s);
    }
    std::vector<std::string> finished = automat.finished_games;
    std::ranges::sort(finished);
    EXPECT_EQ(finished, (std::vector<std::string>{"29", "35", "39"}));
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
