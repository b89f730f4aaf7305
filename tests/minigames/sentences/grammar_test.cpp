/*
 * Plays the grammar game on a driven screen: alone, in a duel against the bot and after a
 * cancelled search. It then checks the colours of the duel cards and the plain scoring and text
 * rules. A game test opens the game, takes the solo or the duel button, and repeats one cycle:
 * wait for the clock, tap an answer, let the question move on. The helpers look up the live game
 * at each call, so a game must be open and the wanted question current. What the learner keeps is
 * read after leaving, because a finished game and an abandoned one must differ there.
 */
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "drive/virtual_speech.hpp"
#include "minigames/framework/category_names.hpp"
#include "minigames/sentences/grammar/btn_choice_box.hpp"
#include "minigames/sentences/grammar/gui_mg_7.hpp"
#include "minigames/sentences/sentence_game.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/pieces/duel_cards.hpp"
#include "runtime/values.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/seen.hpp"

#include <set>

namespace wb {

namespace {

// Goes through the buttons in order and gives the first one whose answer flag matches, so
// choice(false) picks one of several wrong answers by position. Empty slots are skipped, and an
// empty Ref comes back when nothing matches.
Ref<btn_choice_box> choice(bool right)
{
    for (const auto& button : the<gui_mg_7>().choice_buttons())
        if (button && button->answer == right) return button;
    return {};
}

/// Waits until the question takes picks, then a little more, and taps the right or a wrong answer.
void answer(Driver& drive, bool right, Seconds thinking = 0.2s)
{
    // The running clock is the signal to wait for: a question is already on show before its
    // answers take taps, and a tap made then is lost. The long limit also covers the countdown
    // before the first question.
    drive.until([] { return exists<gui_mg_7>() && the<gui_mg_7>().timer_stat; }, "a question", 40s);
    drive.wait(thinking);
    drive.tap(choice(right));
}

// Notes the current question's number at the call and waits for the next number without tapping
// anything. Called before the first question it sits through the countdown too, which is why the
// limit is far above one question's ten seconds.
void let_time_run_out(Driver& drive)
{
    const int asked = the<gui_mg_7>().curr_question;
    drive.until([&] { return the<gui_mg_7>().curr_question == asked + 1; }, "the time-out", 60s);
}

using Grammar = WordGameTest;

TEST_F(Grammar, APerfectGameMakes250PointsAndFiveStars)
{
    gui_mg_7& game = play_alone(drive, open<gui_mg_7>(7));
    // A copy, because the records are read again at the end of the test, after the game has been
    // left.
    const std::vector<gui_mg_7::Record> records = game.records;
    ASSERT_EQ(records.size(), 2u);
    drive.wait(2.5s);
    drive.shot("mg7_start.png");
    drive.until([&] { return game.phase == gui_mg_7::Phase::countdown; }, "the countdown");
    drive.wait(2.5s);
    drive.shot("mg7_countdown.png");

    for (int question = 0; question < 8; ++question) {
        answer(drive, true);
        if (question == 1) drive.shot("mg7_middle.png");
        if (question == 3) {
            drive.wait(0.4s);
            drive.shot("mg7_double.png");
        }
    }
    // Eight quick answers at 25 points would make 200; the two questions that count double add 25
    // each, which gives 250.
    EXPECT_EQ(game.p_score, 250);
    EXPECT_EQ(game.iCorrect, 8);
    // The round brackets matter: this is a vector of eight ones, while braces would make the two
    // elements 8 and 1.
    EXPECT_EQ(game.l_iscorrect, std::vector(8, 1));
    EXPECT_EQ(game.l_word, game.q_answer) << "each pick was the right answer";
    reach_result_buttons(drive);
    drive.shot("mg7_result.png");
    EXPECT_EQ(the<gui_mg_result>().score.cards, 5);
    EXPECT_TRUE(drive.shows(records[0].questions[0].answer));

    // The second game is left before any answer, so the list of kept results must still hold just
    // the first game's five cards.
    play_again();
    EXPECT_EQ(the<gui_mg_7>().curr_question, 0);
    quit_minigame(drive);
    EXPECT_EQ(kept(), (Texts{"7-5"}));
    for (const auto& record : records) EXPECT_EQ(saved_level(7, 7, record.question_id), 3);
}

TEST_F(Grammar, TimeOutsAndWrongPicksScoreNothingAndEachWrongAnswerIsReported)
{
    scp_set_lang("es");
    gui_mg_7& game = play_alone(drive, open<gui_mg_7>(7));
    const std::vector<gui_mg_7::Record> records = game.records;
    let_time_run_out(drive);
    // The translated name is compared in capitals because that is how the board shows it. The
    // check after it makes sure the Spanish name differs from the stored one; otherwise finding it
    // on screen would prove nothing.
    const std::string category = to_upper(category_in_language(game.s_category_name_for_draw));
    EXPECT_NE(category, to_upper(game.s_category_name_for_draw)) << "the category has a Spanish name";
    EXPECT_TRUE(drive.shows(category)) << "under the board, in her language";
    EXPECT_EQ(game.l_word[0], "Not Picked");
    EXPECT_EQ(game.l_iscorrect[0], 0);
    // With 7 of 10 seconds left the answer is worth 5 + 2 * 7 = 19 points. The half second beyond
    // the third tick keeps the tap clear of a tick on either side.
    answer(drive, true, 3.5s); // Three ticks of the clock: 25 - 6.
    EXPECT_EQ(game.p_score, 19);
    answer(drive, false);
    drive.wait(0.3s);
    drive.shot("mg7_wrong.png");
    answer(drive, false);
    // The tally is then one time-out, one right answer and six wrong ones. The 19 points stay
    // below the 50 needed for a second star, so a single card is paid.
    for (int question = 4; question < 8; ++question) answer(drive, false);
    reach_result_buttons(drive);
    drive.shot("mg7_poor_result.png");
    // The game stores a fixed English marker for an unanswered question; the result has to
    // translate it, so the raw marker must not appear.
    EXPECT_TRUE(drive.shows(localizedString("mg_not_picked"))) << "the question left unanswered, in her language";
    EXPECT_FALSE(drive.shows(std::string(grammar::not_picked)));
    EXPECT_EQ(the<gui_mg_result>().score.cards, 1);
    EXPECT_EQ(game.iCorrect, 1);

    finish_minigame(drive);
    EXPECT_EQ(kept(), (Texts{"7-1"}));
    for (const auto& record : records) EXPECT_EQ(saved_level(7, 7, record.question_id), 1);
}

TEST_F(Grammar, APickIsTakenOnlyOnceAndOnlyWhileTheClockRuns)
{
    gui_mg_7& game = play_alone(drive, open<gui_mg_7>(7));
    drive.until([&] { return game.phase == gui_mg_7::Phase::question; }, "the first question", 40s);
    // Tapped in the gap between the question's appearance and the start of its clock; the question
    // number must not move.
    drive.tap(game.choice_buttons()[0]);
    EXPECT_EQ(game.curr_question, 0) << "the answers are not labelled yet";
    drive.until([&] { return game.timer_stat; }, "the picks");
    const Ref<btn_choice_box> wrong = choice(false);
    drive.tap(wrong);
    // The second tap is on the right answer, so if it were taken the score would rise or another
    // question would be used up. Question 1 with 0 points shows that the first pick alone counted.
    drive.tap(choice(true));
    drive.wait(0.5s);
    EXPECT_EQ(game.curr_question, 1);
    EXPECT_EQ(game.l_word[0], wrong->text);
    EXPECT_EQ(game.p_score, 0);

    drive.until([&] { return game.timer_stat; }, "the next question", 20s);
    drive.wait(1.5s);
    expect_clock_to_wait_for_the_leave_question(game.curr_timer);
    leave_by_escape();
    EXPECT_EQ(kept(), Texts{});
}

TEST_F(Grammar, TheCloseButtonLeavesMidGame)
{
    gui_mg_7& game = play_alone(drive, open<gui_mg_7>(7));
    answer(drive, true);
    EXPECT_GT(game.p_score, 0);
    quit_minigame(drive);
    // Points earned so far are dropped when the game is left midway: the score was above zero, yet
    // nothing is kept.
    EXPECT_EQ(kept(), Texts{});
}

/// Takes the choice before the game: a duel. Gives the game once the opponent is found.
gui_mg_7& play_duel(Driver& drive, gui_mg_7& game)
{
    drive.until([&] { return bool(game.duel_button); }, "the choice of a duel");
    drive.wait(0.4s);
    drive.tap(game.duel_button);
    drive.until([&] { return game.phase == gui_mg_7::Phase::searching; }, "the search");
    drive.wait(1s);
    drive.shot("mg7_duel_search.png");
    EXPECT_TRUE(drive.shows("------"));
    EXPECT_FALSE(drive.shows("??????")) << "the opponent's name plate stays empty until it is found";
    drive.until([&] { return game.opponent.icon.has_value(); }, "the opponent", 15s);
    return game;
}

// Questions 0, 3, 5 and 6 are answered rightly, 1, 4 and 7 wrongly, and 2 is left to the clock, so
// each kind of outcome passes through the duel's scoring. The bot's picks vary, so its side is
// checked by rules instead of exact numbers.
TEST_F(Grammar, ADuelAgainstTheBotAsksEveryQuestionOnceAndScoresBothSides)
{
    gui_mg_7& game = play_duel(drive, open<gui_mg_7>(7));
    ASSERT_TRUE(the<enemy_player>().is_bot());
    EXPECT_EQ(game.opponent.label, "Offline");
    EXPECT_FALSE(game.opponent.name.empty());
    drive.wait(1s);
    drive.shot("mg7_duel_found.png");

    for (int question = 0; question < 8; ++question) {
        if (question == 2) {
            let_time_run_out(drive);
            continue;
        }
        answer(drive, question % 3 != 1);
        drive.until([&] { return game.e_select; }, "the bot's pick", 15s);
        if (question == 0) {
            // Either side's hand may stand beside any button; each keeps a gap at its sides to the other buttons, the
            // emotes at the left edge (90 px wide) and the clock's face at the right (from 1118 px).
            const auto buttons = game.choice_buttons();
            for (const auto& button : buttons)
                for (const auto whose : {btn_choice_box::Picker::player, btn_choice_box::Picker::opponent}) {
                    const Rect area = button->hand_area(whose);
                    // The hand's area is widened by 8 px on both sides to demand the gap. An area
                    // from x = 98 to 1110 would just pass, as it becomes 90 to 1118.
                    const Rect hand{area.x - 8, area.y, area.width + 16, area.height};
                    EXPECT_GE(hand.x, 90) << button->text;
                    EXPECT_LE(hand.right(), 1118) << button->text;
                    for (const auto& other : buttons) {
                        if (other == button) continue;
                        EXPECT_FALSE(hand.overlaps(other->bounds())) << button->text;
                    }
                }
            // A chosen answer tapped again stays as it is, as wide as the others.
            const auto chosen = choice(true);
            drive.tap(chosen);
            drive.wait(Frames{3});
            EXPECT_DOUBLE_EQ(chosen->image_xscale, choice(false)->image_xscale);
            drive.wait(0.2s);
            drive.shot("mg7_duel_answers.png");
        }
    }
    reach_result_buttons(drive);
    drive.shot("mg7_duel_result.png");

    // Gathers the choices of all questions in both records, so a picked word can be checked
    // without knowing which question it belonged to.
    const std::set<std::string> labels = [&] {
        std::set<std::string> all;
        for (const auto& record : game.records)
            for (const auto& question : record.questions) all.insert(question.choices.begin(), question.choices.end());
        return all;
    }();
    for (int question = 0; question < 8; ++question) {
        EXPECT_TRUE(labels.contains(game.e_word[question]))
            << "the bot picked one of the choices: " << game.e_word[question];
        EXPECT_TRUE(labels.contains(game.l_word[question]))
            << "a time-out is a wrong choice: " << game.l_word[question];
    }
    EXPECT_EQ(game.l_iscorrect[2], 0);
    // Compares two yes-or-no values: the bot has points exactly when at least one of its answers
    // was right.
    EXPECT_EQ(game.e_score > 0, std::ranges::count(game.e_iscorrect, 1) > 0);
    EXPECT_LE(game.e_score, 250);
    finish_minigame(drive);
    EXPECT_FALSE(exists<enemy_player>());
}

TEST_F(Grammar, ACancelledSearchGivesTheChoiceBackAndTheGameCanBePlayedAlone)
{
    gui_mg_7& game = open<gui_mg_7>(7);
    drive.until([&] { return bool(game.duel_button); }, "the choice of a duel");
    drive.wait(0.4s);
    global().button_speak = false;
    // Cleared right before the tap, so that the word found below can only have been spoken because
    // of it.
    drive.speech().spoken.clear();
    drive.tap(game.duel_button);
    drive.until([&] { return bool(game.btn_cancel); }, "the cancel button");
    EXPECT_TRUE(std::ranges::any_of(drive.speech().spoken, [](const Utterance& said) { return said.text == "duel"; }))
        << "the choice reads itself aloud with the buttons' speech off";
    drive.wait(0.5s);
    drive.tap(game.btn_cancel);
    drive.wait(0.1s);
    EXPECT_FALSE(exists<enemy_player>());
    play_alone(drive, game);
    answer(drive, true);
    EXPECT_EQ(game.mode, solo_mode);
    EXPECT_GT(game.p_score, 0);
    // Leaves time for a search that was still running to bring in its bot, which would show that
    // cancelling had not ended it.
    drive.wait(10s);
    EXPECT_FALSE(exists<enemy_player>()) << "no bot came back";
    quit_minigame(drive);
}

using GrammarSeen = SeenTest;

TEST_F(GrammarSeen, TheSearchsCardsHaveGoldenShadowsUnderTheNamesAndGoldenLabels)
{
    gui_mg_7& game = *open_minigame(drive, 7).as<gui_mg_7>();
    drive.until([&] { return bool(game.duel_button); }, "the choice of a duel");
    drive.wait(0.4s);
    drive.tap(game.duel_button);
    drive.until([&] { return game.phase == gui_mg_7::Phase::searching; }, "the search");
    drive.wait(1s);
    Bitmap seen = shoot("mg7_duel_search_cards.png");
    // Light golden, 255, 222, 117: under the white letters of each name, and the letters of "Offline" and "------".
    const auto golden_in = [&](Rect area) {
        int golden = 0;
        for (int y = int(area.y); y < int(area.bottom()); ++y)
            for (int x = int(area.x); x < int(area.right()); ++x) {
                const Pixel pixel = seen.at(x, y);
                // The three channel differences are added up: 245, 210, 100 is off by 10 + 12 + 17
                // = 39 and counts, while white is off by 0 + 33 + 138 = 171 and does not.
                golden += std::abs(pixel.red - 255) + std::abs(pixel.green - 222) + std::abs(pixel.blue - 117) < 60;
            }
        return golden;
    };
    for (const bool learners : {true, false}) {
        const Rect card = duel_card(learners);
        // The offsets below are for a card 300 high. On a card 150 high the scale is 0.5, so the
        // name's band starts 65 below the top and is 28 high.
        const double scale = card.height / 300;
        const Rect name{card.x, card.y + 130 * scale, card.width, 56 * scale};
        const Rect label{card.x + 70 * scale, card.y + 200 * scale, card.width - 80 * scale, 28 * scale};
        // The opponent's name plate is still empty during the search, so its shadow is looked for
        // only after the opponent is found.
        if (learners) {
            EXPECT_GT(golden_in(name), 40) << "the golden shadow of the learner's name";
        }
        EXPECT_GT(golden_in(label), 40) << (learners ? "the learner's label" : "the opponent's \"------\"");
    }
    drive.until([&] { return game.opponent.icon.has_value(); }, "the opponent", 15s);
    drive.wait(0.2s);
    seen = shoot("mg7_duel_found_cards.png");
    const Rect opponent = duel_card(false);
    const double scale = opponent.height / 300;
    EXPECT_GT(golden_in({opponent.x, opponent.y + 130 * scale, opponent.width, 56 * scale}), 40)
        << "the golden shadow of the opponent's name, once found";
}

// The points are 5 plus 2 for each second left, doubled on a bonus: 9 seconds give 23, and 1
// second on a bonus gives 14. Below zero seconds the result is 0, not the 5 of an answer at the
// last moment.
TEST(GrammarRules, PointsFallTwoASecondAndDoubleOnTheBonus)
{
    const struct {
        int seconds_left;
        bool bonus;
        int points;
    } cases[] = {{10, false, 25}, {9, false, 23}, {1, false, 7}, {0, false, 5},
                 {10, true, 50},  {1, true, 14},  {-5, false, 0}};
    for (const auto& [left, bonus, points] : cases) EXPECT_EQ(grammar::answer_points(left, bonus), points) << left;
    EXPECT_EQ(grammar::max_score, 250);
}

TEST(GrammarRules, StarsAndTheTextsOfTheBoard)
{
    // The pairs sit on both sides of the limits: 49 and 50, 98 and 99, 196 and 197. A limit moved
    // by one point fails here.
    for (const auto& [points, stars] :
         {std::pair{0, 1}, {49, 1}, {50, 2}, {98, 2}, {99, 3}, {148, 4}, {196, 4}, {197, 5}, {250, 5}})
        EXPECT_EQ(grammar::stars_for(points), stars) << points;
    EXPECT_EQ(grammar::with_gap("It &amp;&amp;BLANK&amp;&amp; a cat."), "It __ a cat.");
    // Empty entries are dropped, but the space in front of a choice stays.
    EXPECT_EQ(grammar::split_choices("is,,am, are"), (std::vector<std::string>{"is", "am", " are"}));
    EXPECT_EQ(grammar::score_label(75), "075/250");
}

} // namespace

} // namespace wb
