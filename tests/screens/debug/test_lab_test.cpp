/*
 * Launches the game with and without its test-lab flag and checks when notifications get played by
 * themselves and what that leaves in the learner's record. After raising a notification the tests
 * send no input, so whatever opens it is the loop. Launch options are fixed when the driver is
 * built, while the developer switch comes from Options.ini and needs a restart, so the order is
 * launch, town, switch, notification.
 */
#include "accounts/account_record.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "minigames/evaluation/gui_mg_0.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "player/evaluation_history.hpp"
#include "rewards/rewards.hpp"
#include "screens/debug/test_lab_loop.hpp"
#include "support/learner.hpp"
#include "town/interaction/row/p_context_box_button.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {
namespace {

// Restarts the game, so callers fetch objects such as the player after it returns. The section is
// appended, which keeps what Options.ini already held.
void allow_developer_tools(Driver& drive)
{
    files().write("Options.ini", files().read("Options.ini").value_or("") + "\n[DEBUG]\nDebug=1\n");
    drive.restart();
    reach_town(drive);
}

TEST(TestLab, OnlyAGameThatATestLabStartedWithTheDeveloperToolsAllowedLoops)
{
    struct Start {
        bool test_lab, allowed, loops;
    };
    for (const Start start : {Start{true, true, true}, Start{true, false, false}, Start{false, true, false}}) {
        Driver drive{{.test_lab = start.test_lab}};
        start_in_town(drive);
        if (start.allowed) allow_developer_tools(drive);
        raise_notification("lvlup");
        // Two of the three cases expect nothing to happen, so there is no event to wait for and a
        // fixed time has to pass instead.
        drive.wait(12s);
        EXPECT_EQ(exists<_loop_open_notification>(), start.loops) << start.test_lab << start.allowed;
        EXPECT_EQ(is_notification_available("lvlup"), !start.loops) << "tapped only by the loop";
    }
}

TEST(TestLab, TheLoopPlaysTheNotificationsInTurnAndFillsInThePlacement)
{
    Driver drive{{.test_lab = true}};
    start_in_town(drive);
    allow_developer_tools(drive);
    _player& player = the<_player>();
    // A copy, because the player's own string is compared with it after the loop has added a
    // result.
    const std::string history = player.dEval;

    // Raised in the opposite order to the one expected, so playing by order of arrival would leave
    // "lvlup" waiting and fail the check below.
    raise_notification("eval");
    raise_notification("lvlup");
    // The level-up comes first in the column; the placement game it opens next gets a result made up for it.
    drive.until<gui_mg_0>(15s);
    EXPECT_FALSE(is_notification_available("lvlup"));
    drive.wait(2s);
    drive.shot("test_lab_placement.png");
    drive.gone<gui_mg_0>(6s);
    drive.wait(3s);
    drive.shot("test_lab_at_rest.png");

    const int level = the<_player>().b_current_play_eval;
    EXPECT_GE(level, 1);
    EXPECT_LE(level, 5);
    EXPECT_EQ(current_account().prompts.bPlayEval, level);
    EXPECT_EQ(split_pieces(player.dEval, "[],").size(), split_pieces(history, "[],").size() + 1) << player.dEval;
    EXPECT_EQ(newest_evaluation(player.dEval).level, level) << player.dEval;
    EXPECT_FALSE(exists<p_modal_gui>()) << "every screen closed";
    EXPECT_FALSE(is_notification_available("eval"));
    EXPECT_TRUE(exists<p_context_box_button>()) << "the default row is back";
}

} // namespace
} // namespace wb
