/*
 * Plays a game of spelling words from mixed letter tiles, by dragging, tapping and typing.
 * drag_letters_home asks the tile row which tile belongs where and moves it by pointer, so a round
 * can be solved without knowing its word beforehand; other rounds are left to run out of time. The
 * checks follow the clock, the hints, the score, the review and what is saved, and the scrambling
 * is also tried on words of its own.
 */
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/window/review_widgets.hpp"
#include "minigames/speaking/scramble/gui_mg_1.hpp"
#include "minigames/speaking/scramble/mg1_tiles.hpp"
#include "support/word_game.hpp"

#include <algorithm>
#include <array>
#include <map>

namespace wb {

namespace {

// Settles the places from left to right, bringing the tile each one needs down from further right.
// With cat dealt as tca, c is pulled from place 1 to 0, giving cta, then a from 2 to 1. It stops
// as soon as the row is spelled.
void drag_letters_home(Driver& drive)
{
    drive.until([] { return exists<mg1_tiles>() && the<mg1_tiles>().can_drag; }, "the tiles", 30s);
    drive.wait(0.4s);
    const mg1_tiles& tiles = the<mg1_tiles>();
    // A row that a hint has already spelled leaves nothing to drag and is finished by a tap.
    if (tiles.row.is_spelled()) return drive.tap(tiles.place_of(0));
    for (int place = 0; !tiles.row.is_spelled(); ++place) {
        int index = tiles.row.find_letter_for(place);
        if (index == place) continue;
        // The pointer goes one place at a time, because a single far move shifts a tile by one
        // place and no more.
        drive.press(tiles.place_of(index));
        while (index > place) drive.move(tiles.place_of(--index));
        drive.release(tiles.place_of(place));
    }
}

using Scramble = WordGameTest;

TEST_F(Scramble, APerfectFirstGameIsPlayedAgainAndQuit)
{
    gui_mg_1& game = open<gui_mg_1>(1);
    const auto puzzles = game.puzzles;
    drive.shot("mg1_start.png");
    drive.until([&] { return game.first_time_hint_done; }, "the first-play hint");
    // The first-play hint puts the first three letters home while the clock still stands at 60.
    for (int place = 0; place < 3; ++place) EXPECT_EQ(game.tiles->row.find_letter_for(place), place);
    EXPECT_EQ(game.iTime, 60);
    EXPECT_TRUE(current_account().prompts.has_played(1));

    drive.until([&] { return game.iTime < 58; }, "the countdown");
    drag_letters_home(drive);
    const int time_left = game.iTime;
    drive.until([&] { return game.iCurrentRound == 2; }, "the second round");
    EXPECT_LT(time_left, 60);
    EXPECT_EQ(game.iTime, 60) << "the new word shows its whole minute until its countdown starts";
    drive.wait(1.4s);
    EXPECT_EQ(game.iTime, 59);
    for (int round = 1; round < 6; ++round) drag_letters_home(drive);
    drive.wait(0.5s);
    drive.shot("mg1_right.png");
    reach_result_buttons(drive);
    drive.shot("mg1_result.png");
    EXPECT_TRUE(drive.shows("100%"));
    EXPECT_EQ(the<gui_mg_result>().score.cards, 5);

    play_again();
    drive.until([] { return the<gui_mg_1>().tiles->can_drag; }, "the tiles of the new game");
    quit_minigame(drive);
    EXPECT_EQ(kept(), Texts{"1-5"});
    for (const auto& puzzle : puzzles) EXPECT_EQ(saved_level(1, 1, puzzle.question_id), 3);
}

TEST_F(Scramble, MissedWordsAreRevealedAndCanBePractised)
{
    // Marks the game as played, so that the first-play hint does not come and lay the letters.
    change_current_account([](AccountRecord& record) { record.prompts.played[1] = true; });
    gui_mg_1& game = open<gui_mg_1>(1);
    const auto puzzles = game.puzzles;
    drive.wait(35s);
    drive.shot("mg1_middle.png");
    EXPECT_TRUE(drive.shows(puzzles[0].hints[2]));
    // A copy of the row, taken after the hint that puts the first letter home; the drag must leave
    // the live row equal to it.
    const LetterRow hinted = game.tiles->row;
    EXPECT_EQ(hinted.a_word[0], hinted.word[0]);
    drive.drag(game.tiles->place_of(0), game.tiles->place_of(1));
    EXPECT_EQ(game.tiles->row.a_word, hinted.a_word) << "the first letter stays at the front";

    drive.until([&] { return game.rd_over; }, "the time", 30s);
    drive.wait(3.4s);
    drive.shot("mg1_missed.png");
    EXPECT_TRUE(game.tiles->row.is_spelled());
    for (int round = 2; round <= 4; ++round) {
        drive.until([&] { return game.iCurrentRound == round; }, "the next round");
        // Longer than the minute a word gets, so the round runs out without a move.
        drive.until([&] { return game.rd_over; }, "the time", 65s);
    }
    for (int round = 5; round <= 6; ++round) drag_letters_home(drive);
    reach_result_buttons(drive);
    // Four words ran out of time and two were dragged home: 2 of 6 is 33%.
    EXPECT_TRUE(drive.shows("33%"));
    drive.until<btn_review>(10s);
    drive.wait(1s);
    const Rect review = drive.box(the<btn_review>());
    for (const Label& label : drive.labels()) {
        if (label.text == "Review") continue;
        EXPECT_FALSE(review.overlaps(label.area)) << "the review button covers " << label.text;
    }

    drive.tap<btn_review>();
    drive.wait(0.6s);
    drive.shot("mg1_review.png");
    const auto rows = all<btn_word_review>();
    ASSERT_EQ(rows.size(), 6);
    drive.tap(rows[1]->position());
    drive.wait(0.6s);
    drive.shot("mg1_practice.png");
    // The second word is closed unsolved and must stay wrong, while the first is solved and turns
    // right. iCorrect stays 2 all the same, so practice changes the rows and not the score.
    drive.tap(game.b_close_review_word);
    drive.tap(rows[0]->position());
    drag_letters_home(drive);
    drive.wait(2s);
    EXPECT_TRUE(rows[0]->correct);
    EXPECT_FALSE(rows[1]->correct);
    EXPECT_EQ(game.iCorrect, 2);

    finish_minigame(drive);
    EXPECT_EQ(kept(), Texts{"1-1"});
    EXPECT_EQ(saved_level(1, 1, puzzles[0].question_id), 1) << "practice does not count";
    EXPECT_EQ(saved_level(1, 1, puzzles[5].question_id), 3);
}

TEST_F(Scramble, AShortWordThatTheFirstHintSolvesAsksForATap)
{
    gui_mg_1& game = open<gui_mg_1>(1);
    // A word of three letters, because the first hint lays three and so spells all of it.
    game.tiles->deal("cat");
    game.puzzles[1].s_word = "refrigerator";
    drive.until_text("Tap the word");
    drive.shot("mg1_short.png");
    drive.tap(game.tiles->place_of(2));
    EXPECT_EQ(game.iCorrect, 1);
    drive.wait(2s);
    drive.shot("mg1_long.png");
    quit_minigame(drive);
}

// The word lists give a word's type in English; the board names it in the language of the panel it stands on.
TEST_F(Scramble, TheWordTypeReadsInTheLanguageOfTheScreen)
{
    const std::map<std::string, std::array<std::string, 2>> names{{"noun", {"sustantivo", "संज्ञा"}},
                                                                  {"verb", {"verbo", "क्रिया"}},
                                                                  {"adjective", {"adjetivo", "विशेषण"}},
                                                                  {"adverb", {"adverbio", "क्रियाविशेषण"}}};
    scp_set_lang("es");
    gui_mg_1& game = open<gui_mg_1>(1);
    const std::string type = game.puzzles.front().s_type;
    ASSERT_TRUE(names.contains(type)) << type;
    const auto shown = [&](std::string_view text) {
        drive.wait(0.1s);
        return std::ranges::any_of(drive.labels(), [&](const Label& label) { return label.text == text; });
    };
    EXPECT_TRUE(shown(names.at(type)[0]));
    EXPECT_FALSE(shown(type));
    scp_set_lang("hi");
    EXPECT_TRUE(shown(names.at(type)[1])) << "at once, as the panel's own label";
    quit_minigame(drive);
}

// The clock starts with the tiles that may be moved; a letter typed fetches its tile to the next place, one that the
// word lacks moves nothing, and the backspace gives the last place back.
TEST_F(Scramble, OnAKeyboardTheWordIsTypedAgainstAClockThatRunsFromTheFirstMove)
{
    change_current_account([](AccountRecord& record) { record.prompts.played[1] = true; });
    gui_mg_1& game = open<gui_mg_1>(1);
    drive.until([&] { return game.tiles->can_drag; }, "the tiles");
    drive.wait(0.1s);
    EXPECT_EQ(game.iTime, 59);

    std::string word;
    for (const std::string& letter : game.tiles->row.word) word += letter;
    ASSERT_GE(word.size(), 2u);
    const auto dealt = game.tiles->row.a_word;
    // Picks a letter the word lacks: q, or j when the word has a q.
    drive.type(word.find('q') == std::string::npos ? "q" : "j");
    EXPECT_EQ(game.tiles->row.a_word, dealt);
    // With cat this types c and a, takes the a back, then types a and t, so the word comes out
    // right only if the backspace freed one place.
    drive.type(word.substr(0, 2));
    drive.key(Key::backspace);
    drive.type(word.substr(1));
    EXPECT_TRUE(game.tiles->row.is_spelled());
    EXPECT_EQ(game.iCorrect, 1);
    leave_by_escape();
}

TEST_F(Scramble, ATileMovesOnePlaceForEachPullOfMoreThan80)
{
    change_current_account([](AccountRecord& record) { record.prompts.played[1] = true; });
    mg1_tiles& tiles = *open<gui_mg_1>(1).tiles;
    drive.until([&] { return tiles.can_drag; }, "the clock");
    auto expected = tiles.row.a_word;
    const Vec2 start = tiles.place_of(0);
    drive.press(start);
    // A pull of exactly 80 moves nothing. The next goes to 300 from the start, more than three
    // times as far, and still swaps one pair, because it is a single move.
    drive.move(start + Vec2{80, 0});
    EXPECT_EQ(tiles.row.a_word, expected);
    drive.move(start + Vec2{300, 0});
    std::swap(expected[0], expected[1]);
    EXPECT_EQ(tiles.row.a_word, expected);
    drive.release(start + Vec2{300, 0});

    // Equal letters have no other order, so the row comes back spelled. The word ox has just one
    // other, and twenty deals check that the spelled one is not given.
    EXPECT_TRUE(scrambled("aaa").is_spelled());
    for (int deal = 0; deal < 20; ++deal) EXPECT_FALSE(scrambled("ox").is_spelled());
    drive.until([] { return the<gui_mg_1>().iTime < 59; }, "the countdown");
    expect_clock_to_wait_for_the_leave_question(the<gui_mg_1>().iTime);
    leave_by_escape();
    EXPECT_EQ(kept(), Texts{});
}

} // namespace

} // namespace wb
