/*
 * Covers two ways in which a word game cannot start, run for four games: too few questions, and
 * question data that cannot be read. Both must end at the selection with no game window, no
 * loading screen and no kept score. launch returns the window before it asks for its questions, so
 * that a test can spoil them first.
 */
#include "minigames/actions.hpp"
#include "minigames/speaking/p_word_game.hpp"
#include "support/word_game.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {

namespace {

class WordGames : public WordGameTest, public testing::WithParamInterface<int> {
protected:
    /// The window, before it has asked for its questions.
    p_word_game& launch()
    {
        scp_delayed_context(context_action::minigame(GetParam()));
        return *drive.until<p_word_game>();
    }

    void expect_the_selection()
    {
        drive.until<gui_mg_icon>();
        drive.wait(1s);
        EXPECT_FALSE((exists<p_word_game, p_loading_gui>()));
        EXPECT_EQ(kept(), Texts{});
    }
};

TEST_P(WordGames, TooFewQuestionsLeadToTheSelection)
{
    p_word_game& game = launch();
    game.challenge_mode = true;
    // The inner assignment lowers the count together with the ids, so the two still agree at
    // three.
    for (Category& category : game.question_module.arr_qr_all_cats) category.ids.resize(category.count = 3);
    expect_the_selection();
}

TEST_P(WordGames, AQuestionThatCannotBeReadIsOwnedUpTo)
{
    // Emptied before the game reads it. The selection must wait until the notice has been
    // answered.
    launch().question_module.db_mg_data = {};
    const auto notice = drive.until<p_gui_user_confirm>();
    drive.wait(3s);
    EXPECT_TRUE(drive.shows("could not be loaded"));
    EXPECT_FALSE(exists<gui_mg_select>());
    drive.tap(notice->btn_yes);
    expect_the_selection();
}

INSTANTIATE_TEST_SUITE_P(Each, WordGames, testing::Values(1, 6, 9, 12));

} // namespace

} // namespace wb
