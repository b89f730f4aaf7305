/*
 * Runs the leaderboard window against a local server whose tables the tests fill directly. The
 * fixture adds players and scores, opens the board through a tile in the game selection, and
 * presses its buttons by action number. The tests then read the window's rows and count the
 * requests that reached the server. Rows go in before the board opens, so that its fetch finds
 * them.
 */
#include "minigames/framework/leaderboard/gui_leader_board.hpp"
#include "minigames/framework/selection/gui_mg_icon.hpp"
#include "minigames/framework/selection/gui_mg_select.hpp"

#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "support/minigame.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

constexpr int grammar = 7;

/// A learner at a level that shows every game, on a server where others have played the grammar game.
class Leaderboard : public OnlineMinigameTest {
protected:
    Leaderboard() : OnlineMinigameTest(3) {}

    UserId add_player(const std::string& name, int score, int game = grammar)
    {
        server.db().run("INSERT INTO players (chat_name, user_name) VALUES (?, 'Elm Town')", {name});
        // Takes the highest id for the row just inserted, which holds while ids grow and nothing
        // else adds a player in between.
        const UserId id = server.db().value("SELECT MAX(id) FROM players").get<UserId>();
        server.db().run("INSERT INTO scores VALUES (?, ?, ?, 0)", {id, game, score});
        return id;
    }

    void score_learner(int score)
    {
        server.db().run("INSERT INTO scores VALUES (?, ?, ?, 0)", {the<_player>().iUID, grammar, score});
    }

    /// Taps the trophy of the game's tile.
    Ref<gui_leader_board> open_board(int mg = grammar)
    {
        open_selection(drive);
        for (gui_mg_icon* tile : all<gui_mg_icon>())
            if (tile->mg_id == mg) {
                // The offset is from the tile's position: a tile at (170, 340) is tapped at (54,
                // 202). If no tile has this number, nothing is tapped and the wait below fails.
                drive.tap(tile->position() + Vec2{-116, -138});
                break;
            }
        drive.until([] { return exists<gui_leader_board>() && the<gui_leader_board>().closed == false; }, "the board");
        drive.wait(1.5s);
        return first<gui_leader_board>();
    }

    void tap_action(gui_leader_board::Action action)
    {
        // Matches the target as well as the number, since buttons of other windows may use the
        // same number. FAIL ends only this helper, so the calling test runs on.
        for (btn_parent* button : all<btn_parent>())
            if (button->_target.first() == first<gui_leader_board>().get() && button->action_id == action)
                return drive.tap(Ref<>(button->id));
        FAIL() << "no button for " << action;
    }
};

TEST(LeaderboardRows, ShowTheNameWithoutItsFirstBlankAndAThousandTimesTheScore)
{
    EXPECT_EQ(board_name("Anna Maria Lee"), "AnnaMaria Lee");
    EXPECT_EQ(board_name("Mia"), "Mia");
    EXPECT_EQ(board_score(0.8766), "877");
    // 12.3456 times 1000 is 12345.6, rounded to 12346 and grouped with a comma.
    EXPECT_EQ(board_score(12.3456), "12,346");
    EXPECT_EQ(board_score(0), "0");
}

TEST_F(Leaderboard, ListsTheBestFiftyAndFindsTheLearnerBelowThem)
{
    // Scores run from 1001 to 1055. With the 5000 below, 56 players are ahead of the learner's 12;
    // the 9000 belongs to game 2 and must not count.
    for (int n = 1; n <= 55; ++n) add_player(fmt::format("Player {}", n), 1000 + n);
    add_player("Anna Maria Lee", 5000);
    add_player("Only Spelling", 9000, 2);
    score_learner(12);
    the<_player>().i_curent_acc_is_guest = false;

    const Ref<gui_leader_board> board = open_board();
    ASSERT_EQ(board->rows.size(), 50u);
    EXPECT_EQ(board->rows[0].name, "AnnaMaria Lee");
    EXPECT_EQ(board->rows[0].score, "5,000");
    EXPECT_EQ(board->rows[0].trophy, 3);
    EXPECT_EQ(board->rows[3].trophy, 0);
    // -1 means that the learner is in none of the loaded rows.
    EXPECT_EQ(board->me_rank, -1);
    EXPECT_TRUE(drive.shows("TOP MAYORS"));
    drive.shot("leaderboard.png");

    // The learner is 57th: find-me brings the rows round her.
    const auto finds = requests_to("getPlayerRanksDetail.php");
    tap_action(gui_leader_board::find_me);
    drive.until([&] { return board->me_rank >= 0; }, "the learner's row");
    EXPECT_EQ(requests_to("getPlayerRanksDetail.php"), finds + 1);
    // me_rank is an index into rows, while rank is the place on the whole board.
    EXPECT_EQ(board->rows[board->me_rank].rank, 57);
    EXPECT_EQ(board->rows[board->me_rank].score, "12");
    drive.wait(1s);
    drive.shot("leaderboard_find_me.png");

    // Among friends she stands alone.
    tap_action(gui_leader_board::friends_tab);
    drive.until([&] { return board->rows.size() == 1; }, "the friends' board");
    EXPECT_TRUE(board->only_friends);
    EXPECT_EQ(board->me_rank, 0);

    tap_action(gui_leader_board::back);
    drive.gone<gui_leader_board>();
    EXPECT_FALSE(the<gui_mg_select>().closed);
}

TEST_F(Leaderboard, WithoutAPlaceFindMeAsksNothingAndAGuestIsOfferedAnAccount)
{
    add_player("Leo", 300);
    the<_player>().i_curent_acc_is_guest = false;
    Ref<gui_leader_board> board = open_board();
    ASSERT_EQ(board->rows.size(), 1u);
    tap_action(gui_leader_board::find_me);
    // Leaves time for an unwanted request to arrive before the count is taken.
    drive.wait(1s);
    EXPECT_EQ(requests_to("getPlayerRanksDetail.php"), 0);
    tap_action(gui_leader_board::back);
    drive.gone<gui_leader_board>();

    the<_player>().i_curent_acc_is_guest = true;
    board = open_board();
    EXPECT_TRUE(drive.shows("Register"));
    // For a guest the same action closes the selection along with the board.
    tap_action(gui_leader_board::find_me);
    drive.gone<gui_mg_select>();
    EXPECT_FALSE(exists<gui_leader_board>());
}

TEST_F(Leaderboard, AnEmptyBoardShowsNoRows)
{
    const Ref<gui_leader_board> board = open_board(2);
    EXPECT_TRUE(board->rows.empty());
    // An empty board must come from an answered request, not from one never sent.
    EXPECT_EQ(requests_to("getHighScore.php"), 1);
}

} // namespace
} // namespace wb
