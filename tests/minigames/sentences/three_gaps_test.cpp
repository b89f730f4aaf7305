/*
 * Plays whole games through the screen: solo games, a duel with the bot, games left early and one
 * whose sentences hold nothing. The rules and the sentence view are then checked by themselves.
 * The helpers look up the running gui_mg_10 and compare the texts of its chips with the answers of
 * the current sentence, so they need an open game with a round dealt. Scores and answer lists are
 * read from the game as it runs, kept results and saved levels after it has been finished or left.
 */
#include "data/localisation/localisation.hpp"
#include "minigames/framework/window/review_widgets.hpp"
#include "minigames/sentences/sentence_game.hpp"
#include "minigames/sentences/three_gaps/btn_choice.hpp"
#include "minigames/sentences/three_gaps/gui_mg_10.hpp"
#include "minigames/sentences/three_gaps/mg10_q_test.hpp"
#include "platform/files.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/stage.hpp"

namespace wb {

namespace {

/// The chip of the current gap's word, or one that fits no gap.
Ref<btn_choice> chip(bool right)
{
    const gui_mg_10& game = the<gui_mg_10>();
    // cur_round counts from one and is lowered here, while curr_blank counts from zero and is used
    // as it is.
    const auto& sentence = game.sentences[game.cur_round - 1];
    for (const auto& chip : game.chips) {
        if (!chip || chip->disable) continue;
        const bool fits_now = three_gaps::fills_gap(chip->text, sentence.answers[game.curr_blank]);
        // A wrong chip must fit none of the sentence's gaps. With the answers cat, sat and mat and
        // the first gap open, sat is wrong for now but is not returned, so the word stays for its
        // own gap.
        const bool fits_any = std::ranges::any_of(
            sentence.answers, [&](const std::string& word) { return three_gaps::fills_gap(chip->text, word); });
        if (right ? fits_now : !fits_any) return chip;
    }
    return {};
}

// The gap must be ready before a chip is looked for, because chip reads curr_blank and the chips
// as they stand at that moment. The pause after the tap gives the game time to act on it before
// the caller reads the score or picks again.
void pick(Driver& drive, bool right)
{
    drive.until([] { return the<gui_mg_10>().round_ready; }, "the next gap", 20s);
    const Ref<btn_choice> chosen = chip(right);
    drive.until([&] { return the<gui_mg_10>().round_ready && chosen->can_click; }, "the chips", 20s);
    drive.tap(chosen);
    drive.wait(0.2s);
}

using ThreeGaps = WordGameTest;

// Three sentences of three gaps give nine entries a side. Right chips are meant for gaps 0, 4 and
// 6 and wrong ones for 1, 3 and 7, while 2, 5 and 8 are left to the clock, so right, wrong and
// missing picks all pass through the same counting.
TEST_F(ThreeGaps, ADuelAgainstTheBotHasOneEntryOfEachSideForEveryGap)
{
    gui_mg_10& game = open<gui_mg_10>(10);
    drive.until([&] { return bool(game.duel_button); }, "the choice of a duel");
    drive.wait(0.4s);
    drive.tap(game.duel_button);
    drive.until([&] { return game.searching; }, "the search");
    drive.wait(1s);
    drive.shot("mg10_duel_search.png");
    EXPECT_TRUE(drive.shows("??????") && drive.shows("------")) << "the opponent not yet found";
    drive.until([&] { return game.duel_started && game.q; }, "the first sentence", 20s);
    EXPECT_EQ(game.opponent.label, "Offline");

    for (int blank = 0; blank < 9; ++blank) {
        // Counted before the wait, since the gap may be settled while waiting. The longer list
        // then ends this wait and also meets the answer_list half of the one at the foot of the
        // loop.
        const int entries = static_cast<int>(game.answer_list.size());
        drive.until([&] { return game.round_ready || std::ssize(game.answer_list) > entries; }, "the gap", 20s);
        // Some gaps are left to the clock, which the bot then gives up too.
        if (blank % 3 != 2 && game.round_ready) {
            const Ref<btn_choice> chosen = chip(blank % 2 == 0);
            // The gap can close while the chips are still coming, so the wait ends on that as
            // well, and round_ready is asked again before the tap.
            drive.until([&] { return !game.round_ready || (chosen && chosen->can_click); }, "the chips", 20s);
            if (blank == 0) {
                // The two rows of chips stand apart: the upper row's lips do not run into the lower one.
                const Rect upper = drive.box(*game.chips[0]);
                const Rect lower = drive.box(*game.chips[3]);
                EXPECT_GE(lower.y, upper.bottom() + 4);
            }
            if (game.round_ready && chosen) drive.tap(chosen);
        }
        drive.until([&] { return std::ssize(game.answer_list) > entries && std::ssize(game.e_answer_list) > entries; },
                    "both entries", 20s);
        if (blank == 1) drive.shot("mg10_duel_gap.png");
    }
    reach_result_buttons(drive);
    drive.shot("mg10_duel_result.png");
    EXPECT_EQ(game.answer_list.size(), 9u);
    EXPECT_EQ(game.e_answer_list.size(), 9u);
    EXPECT_EQ(game.p_score, 20 * std::ranges::count(game.answer_iscorrect, 1));
    EXPECT_EQ(game.e_score, 20 * std::ranges::count(game.e_answer_iscorrect, 1));
    for (int gap = 0; gap < 9; ++gap)
        EXPECT_FALSE(game.answer_iscorrect[gap] && game.e_answer_iscorrect[gap])
            << "the first right pick takes gap " << gap;
    finish_minigame(drive);
}

TEST_F(ThreeGaps, NineRightGapsMake180PointsAndTheReviewPagesRoundTheSentences)
{
    gui_mg_10& game = play_alone(drive, open<gui_mg_10>(10));
    const auto sentences = game.sentences;
    ASSERT_EQ(sentences.size(), 3u);
    drive.wait(2s);
    drive.shot("mg10_start.png");
    for (int blank = 0; blank < 9; ++blank) {
        pick(drive, true);
        if (blank == 4) drive.shot("mg10_middle.png");
    }
    EXPECT_EQ(game.p_score, 180);
    EXPECT_EQ(game.iCorrect, 9);
    EXPECT_EQ(game.answer_list, game.c_answer_list);
    reach_result_buttons(drive);
    drive.shot("mg10_result.png");
    EXPECT_EQ(the<gui_mg_result>().score.cards, 5);

    drive.tap<btn_review>();
    drive.wait(0.6s);
    drive.shot("mg10_review.png");
    ASSERT_TRUE(exists<mg10_q_test>());
    EXPECT_EQ(the<mg10_q_test>().text, sentences[0].question);
    // A tap 430 left of the centre goes back and one 430 right of it goes on. review_question
    // counts from one and wraps, so 1 goes back to 3 and 3 goes on to 1.
    drive.tap(Vec2{screen_centre.x - 430, screen_centre.y});
    EXPECT_EQ(game.review_question, 3) << "back from the first is the last";
    drive.tap(Vec2{screen_centre.x + 430, screen_centre.y});
    EXPECT_EQ(game.review_question, 1);
    drive.tap(game.b_close_review_word);
    drive.wait(0.6s);
    EXPECT_FALSE(exists<mg10_q_test>());
    // Counted before play_again, which starts another game that could report under the same names.
    // Nine gaps passed, three sentences passed and no failure belong to one game without a wrong
    // try.
    for (const auto& [event, times] :
         std::vector<std::pair<std::string, int>>{{"MG10SPEnter_" + game.granular, 1},
                                                  {"MG10SPQuestionPassed_" + game.granular, 9},
                                                  {"MG10SPQuestionFailed_" + game.granular, 0},
                                                  {"MG10SPRoundPassed_" + game.granular, 3},
                                                  {"MG10SPComplete_" + game.granular, 1},
                                                  {"MG10Complete_" + game.granular, 1},
                                                  {"ShowMG10Review", 2},
                                                  {"MG10ResultReviewBack", 1}})
        EXPECT_EQ(times_reported(event), times) << event;

    play_again();
    EXPECT_EQ(times_reported("MG10ResultPlayAgain"), 1);
    quit_minigame(drive);
    EXPECT_EQ(kept(), (Texts{"10-5"}));
    for (const auto& sentence : sentences) EXPECT_EQ(saved_level(10, 10, sentence.question_id), 3);
}

TEST_F(ThreeGaps, SentencesThatCannotBeReadLeaveTheGameWithAMessageOnce)
{
    // The files stay in place under their names but hold an empty root, so there is no sentence to
    // be had from them.
    for (const std::string& name : files().list("extracted/qr_all/"))
        if (name.starts_with("M10_")) files().write("extracted/qr_all/" + name, "<root></root>");
    tap_minigame_tile(drive, 10);
    drive.until_text(localizedString("game_data_error"));
    drive.wait(1s);
    EXPECT_FALSE(exists<gui_mg_10>()) << "the game has gone";
    drive.tap<btn_gui_yes>();
    drive.gone<p_gui_user_confirm>();
    drive.wait(5s);
    EXPECT_FALSE(exists<p_gui_user_confirm>()) << "nothing reads the sentences again";
    EXPECT_FALSE(exists<gui_mg_10>());
    EXPECT_TRUE(exists<gui_mg_select>() && !the<gui_mg_select>().closed) << "back at the selection";
}

// One wrong try leaves curr_blank where it is and lowers the chances from three to two. A gap is
// given up after the third wrong try, which is why six gaps take eighteen wrong picks below.
TEST_F(ThreeGaps, AGapTakesThreeTriesAndAWrongTryCostsTheSentenceItsReport)
{
    gui_mg_10& game = play_alone(drive, open<gui_mg_10>(10));
    const auto sentences = game.sentences;
    pick(drive, false);
    EXPECT_EQ(game.answers[0], 0);
    EXPECT_EQ(game.answer_chance, 2);
    EXPECT_EQ(game.curr_blank, 0);
    drive.shot("mg10_wrong.png");
    pick(drive, true);
    EXPECT_EQ(game.p_score, 20);
    pick(drive, true);
    pick(drive, true); // The first sentence: right, but with a wrong try on the way.

    for (int blank = 0; blank < 6; ++blank)
        for (int tries = 0; tries < 3; ++tries) pick(drive, false);
    EXPECT_EQ(game.p_score, 60);
    // The list has one entry for a gap, not for a try: the first gap stands as 1 although its
    // first pick was wrong.
    EXPECT_EQ(game.answer_iscorrect, (std::vector{1, 1, 1, 0, 0, 0, 0, 0, 0}));
    reach_result_buttons(drive);
    drive.shot("mg10_poor_result.png");
    EXPECT_EQ(the<gui_mg_result>().score.cards, 2);
    // A gap's third wrong try on a sentence's last gap is counted twice; only the first sentence was finished right.
    for (const auto& [event, times] :
         std::vector<std::pair<std::string, int>>{{"MG10SPQuestionFailed_" + game.granular, 1 + 18 + 2},
                                                  {"MG10SPQuestionPassed_" + game.granular, 3},
                                                  {"MG10SPRoundFailed_" + game.granular, 1},
                                                  {"MG10SPRoundPassed_" + game.granular, 0},
                                                  {"MG10SPComplete_" + game.granular, 1}})
        EXPECT_EQ(times_reported(event), times) << event;

    finish_minigame(drive);
    EXPECT_EQ(kept(), (Texts{"10-2"}));
    // Level 3 goes to a sentence without a wrong try, 2 to one filled after a wrong try and 1 to
    // one whose gaps were missed.
    EXPECT_EQ(saved_level(10, 10, sentences[0].question_id), 2) << "neither right nor wrong";
    EXPECT_EQ(saved_level(10, 10, sentences[1].question_id), 1);
    EXPECT_EQ(saved_level(10, 10, sentences[2].question_id), 1);
}

TEST_F(ThreeGaps, LeavingMidGameByEscapeAndByTheCloseButton)
{
    const std::string early = "MG10SPExitEarly_" + play_alone(drive, open<gui_mg_10>(10)).granular;
    pick(drive, true);
    leave_by_escape();
    EXPECT_EQ(times_reported(early), 1);
    play_alone(drive, open<gui_mg_10>(10));
    pick(drive, false);
    quit_minigame(drive);
    EXPECT_EQ(times_reported(early), 2);
    EXPECT_EQ(kept(), Texts{});
}

TEST(ThreeGapsRules, TheSentenceTheStarsAndTheCategory)
{
    // The sentence comes with its ampersands and quotes escaped; the gap marker, once unescaped,
    // becomes a run of underscores.
    EXPECT_EQ(three_gaps::prepare_sentence("I &amp;&amp;BLANK&amp;&amp; &quot;hi&quot;."), "I __________ \"hi\".");
    EXPECT_TRUE(three_gaps::fills_gap("The", "the"));
    // The samples agree with one star and one more for every full 40 points: 60 holds one forty
    // and gives 2, 180 holds four and gives 5.
    for (const auto& [points, stars] :
         {std::pair{0, 1}, {20, 1}, {40, 2}, {60, 2}, {80, 3}, {120, 4}, {160, 5}, {180, 5}})
        EXPECT_EQ(three_gaps::stars_for(points), stars) << points;
    EXPECT_EQ(three_gaps::score_label(40), "040/180");
    EXPECT_EQ(three_gaps::category_title("Hobbies"), "Hobbies");
    EXPECT_EQ(three_gaps::category_title("My_Little_World"), "My Little World");
}

TEST(ThreeGapsRules, AGapOfADuelEndsAlikeWhicheverSideWeighsIt)
{
    using three_gaps::GapAnswer, three_gaps::GapEntry;
    struct Case {
        GapAnswer a, b;
        GapEntry for_a, for_b;
    };
    // The last number decides between two right picks: 3 beats 2, the loser's word gives way to
    // "Too slow!", and equal numbers give the gap to both. Where a pick is not right, its text is
    // kept as it came.
    const Case cases[] = {
        {{"Cat", 1, 3}, {"cat", 1, 2}, {"Cat", true}, {"Too slow!", false}},
        {{"cat", 1, 2}, {"cat", 1, 2}, {"cat", true}, {"cat", true}},
        {{"cat", 1, 4}, {"dog", 0, 0}, {"cat", true}, {"dog", false}},
        {{"cat", 1, 4}, {"Not picked", -1, 0}, {"cat", true}, {"Not picked", false}},
        {{"Timed out!", 0, 0}, {"dog", 0, 0}, {"Timed out!", false}, {"dog", false}},
        // A claim of a right pick counts only with the right word.
        {{"dog", 1, 5}, {"cat", 1, 1}, {"dog", false}, {"cat", true}},
    };
    for (const Case& gap : cases) {
        const auto [a, b] = three_gaps::settle_gap(gap.a, gap.b, "cat");
        EXPECT_EQ(a, gap.for_a) << gap.a.answer << " against " << gap.b.answer;
        EXPECT_EQ(b, gap.for_b) << gap.a.answer << " against " << gap.b.answer;
        // With the arguments swapped the results must come back swapped, or the two sides of a
        // duel would disagree about a gap.
        const auto [b_side, a_side] = three_gaps::settle_gap(gap.b, gap.a, "cat");
        EXPECT_EQ(a_side, a) << "the other side sees the same";
        EXPECT_EQ(b_side, b);
    }
}

TEST(SentenceView, WrapsALongSentenceAndNumbersItsGapsAcrossTheLines)
{
    Driver drive(empty_stage());
    const auto view = create<mg10_q_test>(300, 128, 0);
    view->text = three_gaps::prepare_sentence(
        "&amp;&amp;BLANK&amp;&amp; cat sat on the mat, and the dog lay in the sun by the door of the old red barn "
        "while the &amp;&amp;BLANK&amp;&amp; sang in the tall green &amp;&amp;BLANK&amp;&amp;.");
    // The text was set directly on the view, so its lines are laid out by hand before the gap
    // areas are asked for.
    view->lay_out();
    const Rect first = view->blank_area(0);
    const Rect last = view->blank_area(2);
    EXPECT_EQ(first.x, 300) << "a gap may open the sentence";
    EXPECT_GT(view->blank_area(1).y, first.y);
    EXPECT_GE(last.y, view->blank_area(1).y);
    for (int blank = 0; blank < 3; ++blank)
        EXPECT_LE(view->blank_area(blank).right(), 300 + 842 * view->scale) << blank;
    // An index past the last gap gives an empty area and not a neighbour's.
    EXPECT_EQ(view->blank_area(3).width, 0) << "there are three";
}

} // namespace

} // namespace wb
