/*
 * Plays the picture-and-word pairs screen through a test driver that taps cards and waits on the
 * game's own state. The fixture looks cards up by type and pair number, so a test can match or
 * mismatch them wherever the deal has put them. A round has to be reached before its cards are
 * tapped; the outcome is then read from the game's counters and the saved levels.
 */
#include "minigames/cards/pairs/gui_mg_9.hpp"
#include "minigames/cards/pairs/mg9_card.hpp"
#include "support/word_game.hpp"

namespace wb {

namespace {

class Pairs : public WordGameTest {
protected:
    /// Waits for the round's play, and tells how many pictures and words were shown before it.
    std::pair<int, int> reach_round(int round)
    {
        std::pair<int, int> previewed;
        const gui_mg_9& game = the<gui_mg_9>();
        drive.until(
            [&] {
                if (game.cur_round != round) return false;
                if (game.mg_state == gui_mg_9::State::play) return true;
                // Starts the count afresh at every poll, so what remains is the last look before
                // play began; otherwise a card face up over several polls would be counted once
                // for each.
                previewed = {};
                for (const mg9_card* card : all<mg9_card>())
                    (card->card_type == mg9_card::Type::picture ? previewed.first : previewed.second) += card->fliped;
                return false;
            },
            "the round", 60s);
        return previewed;
    }

    Ref<mg9_card> card(mg9_card::Type type, int pair)
    {
        for (const auto dealt : the<gui_mg_9>().cards)
            if (dealt->card_type == type && dealt->glow_index == pair) return dealt;
        return {};
    }

    Ref<mg9_card> picture(int pair) { return card(mg9_card::Type::picture, pair); }
    Ref<mg9_card> word(int pair) { return card(mg9_card::Type::word, pair); }

    void match(int pairs)
    {
        for (int pair = 0; pair < pairs; ++pair) {
            drive.tap(picture(pair));
            drive.tap(word(pair));
        }
    }
};

TEST_F(Pairs, APerfectGameBuildsTheRobotIsPlayedAgainAndQuit)
{
    gui_mg_9& game = open<gui_mg_9>(9);
    const auto batches = game.batches;
    drive.wait(2s);
    drive.shot("mg9_start.png");
    drive.wait(6s);
    drive.shot("mg9_preview.png");
    const std::pair<int, int> previews[] = {{4, 4}, {0, 4}, {4, 0}, {0, 0}};
    for (int round = 1; round <= 4; ++round) {
        EXPECT_EQ(reach_round(round), previews[round - 1]);
        match(4);
    }
    drive.wait(3.5s);
    drive.shot("mg9_won.png");
    reach_result_buttons(drive);
    EXPECT_TRUE(drive.shows("100%"));

    play_again();
    reach_round(1);
    quit_minigame(drive);
    EXPECT_EQ(kept(), Texts{"9-5"});
    std::map<int, int> rounds_with;
    for (const auto& batch : batches)
        for (const PictureWord& entry : batch) ++rounds_with[entry.question_id];
    // A question gains a level for each round it was in, from 2 up to a ceiling of 5: one round
    // gives 3, four rounds would give 6 and stay at 5.
    for (const auto& [question_id, rounds] : rounds_with)
        EXPECT_EQ(saved_level(4, 9, question_id), std::min(2 + rounds, 5));
}

TEST_F(Pairs, RoundsThatRunOutAreLost)
{
    gui_mg_9& game = open<gui_mg_9>(9);
    const auto last_batch = game.batches.back();
    reach_round(1);
    drive.until([&] { return game.iTime < game.iTimeRound; }, "the countdown");
    expect_clock_to_wait_for_the_leave_question(game.iTime);
    match(4);
    reach_round(2);
    match(2);
    drive.tap(picture(2));
    drive.tap(picture(3));
    EXPECT_FALSE(picture(3)->fliped) << "a picture needs a word";
    drive.wait(0.5s);
    drive.shot("mg9_middle.png");
    // Picture 2 is still open, so word 3 makes a wrong pair. Both turn back during the wait below,
    // while the matched picture 0 stays up.
    drive.tap(word(3));
    drive.tap(word(2));
    EXPECT_FALSE(word(2)->fliped) << "two cards are open";
    drive.wait(1.5s);
    EXPECT_FALSE(picture(2)->fliped || word(3)->fliped);
    EXPECT_TRUE(picture(0)->fliped);
    drive.until([&] { return game.iTime == 0; }, "the time", 31s);
    drive.tap(picture(2));
    EXPECT_FALSE(picture(2)->fliped);

    drive.until<gui_mg_result>(120s);
    reach_result_buttons(drive);
    drive.shot("mg9_result.png");
    EXPECT_EQ(game.pair_match, 6);
    // Four rounds of four pairs make 16, and 4 + 2 were matched: two are missed in round 2 and
    // four each in rounds 3 and 4, where nothing is tapped.
    EXPECT_EQ(game.pair_miss, 10);
    finish_minigame(drive);
    EXPECT_EQ(kept(), Texts{"9-2"});
    for (const PictureWord& entry : last_batch) EXPECT_EQ(saved_level(4, 9, entry.question_id), 1);
}

TEST_F(Pairs, EscapeLeavesInTheMiddleOfTheDeal)
{
    const int question_id = open<gui_mg_9>(9).batches[0][0].question_id;
    drive.wait(3s);
    leave_by_escape();
    EXPECT_EQ(kept(), Texts{});
    EXPECT_EQ(saved_level(4, 9, question_id), 2);
}

} // namespace

} // namespace wb
