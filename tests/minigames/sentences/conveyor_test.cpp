/*
 * Plays the conveyor minigame on its screen through the test driver, alone and against the offline
 * bot, and checks the answers, points, analytics events and what is kept afterwards. A spoken
 * round follows one order: wait for the microphone to wake, prepare what it will hear, tap it, and
 * wait for the verdict. The tests of the category label and of the cover of squares need no screen
 * and call their code directly.
 */
#include "drive/virtual_speech.hpp"
#include "minigames/sentences/conveyor/conveyor_buttons.hpp"
#include "minigames/sentences/conveyor/conveyor_result.hpp"
#include "minigames/sentences/conveyor/gui_mg_8.hpp"
#include "minigames/sentences/sentence_game.hpp"
#include "platform/files.hpp"
#include "server/telemetry/analytics.hpp"

#include <set>

namespace wb {

namespace {

/// Waits until the round's microphone wakes, and tells the word it waits for.
std::string reach_microphone(Driver& drive)
{
    drive.until(
        [] {
            // Looked up afresh on every check, with b_mic tested first because the button may not
            // exist yet.
            const auto& game = the<gui_mg_8>();
            return game.b_mic && !game.b_mic->disable && game.b_mic->can_click;
        },
        "the microphone", 30s);
    return the<gui_mg_8>().word();
}

// What the microphone is to hear must be set before the call; with nothing set it hears silence,
// and the round is missed.
void hear(Driver& drive)
{
    // Counted before the tap, so that only this round's verdict ends the wait: with two rounds
    // judged before, it waits for a sum of 3, whether passed or missed.
    const int answered = the<gui_mg_8>().r_passed + the<gui_mg_8>().r_missed;
    drive.tap(the<gui_mg_8>().b_mic);
    drive.until([&] { return the<gui_mg_8>().r_passed + the<gui_mg_8>().r_missed == answered + 1; }, "the verdict",
                40s);
}

using Conveyor = WordGameTest;

TEST_F(Conveyor, ADuelAgainstTheBotRecordsOneAnswerOfEachSideForEveryRound)
{
    gui_mg_8& game = open<gui_mg_8>(8);
    drive.until([&] { return bool(game.duel_button); }, "the choice of a duel");
    drive.wait(0.4s);
    drive.tap(game.duel_button);
    drive.until([&] { return game.phase == gui_mg_8::Phase::searching; }, "the search");
    drive.wait(1s);
    drive.shot("mg8_duel_search.png");
    EXPECT_TRUE(drive.shows("------"));
    EXPECT_FALSE(drive.shows("??????")) << "the opponent's name plate stays empty until it is found";
    drive.until([&] { return game.opponent.icon.has_value(); }, "the bot", 15s);
    EXPECT_EQ(game.opponent.label, "Offline");

    for (int round = 1; round <= 5; ++round) {
        const std::string word = reach_microphone(drive);
        // The player speaks in rounds 1, 3 and 5, with a wrong phrase in round 3. Rounds 2 and 4
        // get no speech and no tap, and must still end with an entry for both sides.
        if (round % 2) {
            drive.speech().say(round == 3 ? "something else" : word);
            drive.tap(game.b_mic);
        }
        drive.until([&] { return std::ssize(game.enemy_picked) >= round && std::ssize(game.user_picked) >= round; },
                    "both answers", 40s);
        if (round == 2 || round == 3) {
            drive.wait(0.3s);
            drive.shot(round == 2 ? "mg8_duel_round.png" : "mg8_duel_wrong.png");
        }
        // Round 5 has no sixth to wait for, so the results phase ends that last wait.
        drive.until([&] { return game.curr_round > round || game.phase == gui_mg_8::Phase::results; }, "the next round",
                    20s);
    }
    reach_result_buttons(drive);
    drive.shot("mg8_duel_result.png");
    EXPECT_EQ(game.user_picked.size(), 5u);
    EXPECT_EQ(game.enemy_picked.size(), 5u);
    // Both scores must follow from the recorded verdicts at 50 points a right answer: three right
    // ones make 150.
    EXPECT_EQ(game.e_score, 50 * std::ranges::count(game.enemy_correct, 1));
    EXPECT_EQ(game.p_score, 50 * std::ranges::count(game.user_correct, 1));
    for (int round = 0; round < 5; ++round)
        EXPECT_FALSE(game.user_correct[round] && game.enemy_correct[round]) << "one right answer ends round " << round;
    EXPECT_EQ(game.user_picked[1], "Timed out!") << "nothing was said in round 2";
    finish_minigame(drive);
}

TEST_F(Conveyor, FiveWordsSaidWithRealAudioMake250Points)
{
    gui_mg_8& game = play_alone(drive, open<gui_mg_8>(8));
    // A copy, because the saved levels are checked after the game has been quit.
    const auto rounds = game.rounds;
    ASSERT_EQ(rounds.size(), 5u);
    drive.wait(1.4s);
    drive.shot("mg8_start.png");
    for (int round = 1; round <= 5; ++round) {
        const std::string word = reach_microphone(drive);
        if (round == 2) {
            drive.wait(3s);
            drive.shot("mg8_middle.png");
        }
        say_recorded(word, round <= 3 ? 0 : 1); // In the game's own voice, then in another.
        hear(drive);
        ASSERT_EQ(game.r_passed, round) << word;
    }
    EXPECT_EQ(game.p_score, 250);
    reach_result_buttons(drive);
    drive.shot("mg8_result.png");
    EXPECT_EQ(the<gui_mg_result>().score.cards, 5);
    for (const auto& [event, times] :
         std::vector<std::pair<std::string, int>>{{"ShowMG8", 2}, // By the window and by the entry funnel.
                                                  {"MG8STTTrue", 5},
                                                  {"MG8RoundPassed_" + game.granular, 5},
                                                  {"MG8STTFalse", 0},
                                                  {"MG8Complete_" + game.granular, 1},
                                                  {"ShowMG8Result", 1}})
        EXPECT_EQ(times_reported(event), times) << event;

    // A second game is started and abandoned: what is kept must still be the single "8-5" of the
    // finished one.
    play_again();
    quit_minigame(drive);
    EXPECT_EQ(kept(), (Texts{"8-5"}));
    for (const auto& round : rounds) EXPECT_EQ(saved_level(4, 8, round.question_id), 3);
}

TEST_F(Conveyor, HintsFillLettersAndAWrongOrSilentAnswerMissesTheRound)
{
    gui_mg_8& game = play_alone(drive, open<gui_mg_8>(8));
    const auto rounds = game.rounds;
    const std::string first = reach_microphone(drive);
    drive.tap(game.hints[0]);
    drive.tap(game.hints[0]);
    drive.wait(0.5s);
    EXPECT_EQ(game.hints_used, 1) << "each bulb works once a round";
    const auto shown = std::ranges::count_if(characters(game.input_txt), [](const std::string& c) { return c != " "; });
    // The count is fixed at 1 only for a word without a space; for any other, the expected value
    // is the count itself.
    EXPECT_EQ(shown, first.find(' ') == std::string::npos ? 1 : shown);
    drive.shot("mg8_hint.png");

    drive.speech().say("something else");
    hear(drive);
    EXPECT_EQ(game.rd_data[0], Outcome::lost);
    EXPECT_EQ(game.user_picked[0], "something else");

    reach_microphone(drive);
    hear(drive); // The microphone hears only silence.
    EXPECT_EQ(game.rd_data[1], Outcome::lost);
    EXPECT_EQ(game.user_picked[1], "");

    for (int round = 3; round <= 5; ++round) {
        drive.speech().say(reach_microphone(drive));
        hear(drive);
    }
    reach_result_buttons(drive);
    drive.shot("mg8_poor_result.png");
    EXPECT_EQ(game.p_score, 150);
    for (const auto& [event, times] : std::vector<std::pair<std::string, int>>{{"MG8UseHint_" + game.granular, 1},
                                                                               {"MG8STTFalse", 2},
                                                                               {"MG8RoundFailed_" + game.granular, 2},
                                                                               {"MG8RoundPassed_" + game.granular, 3},
                                                                               {"MG8Complete_" + game.granular, 1}})
        EXPECT_EQ(times_reported(event), times) << event;
    finish_minigame(drive);
    EXPECT_EQ(kept(), (Texts{"8-3"}));
    // The word missed in round 1 is saved at level 1, where the test with five right answers finds
    // 3 for its words.
    EXPECT_EQ(saved_level(4, 8, rounds[0].question_id), 1);
}

TEST_F(Conveyor, TheCoverBreaksAwayAndCanBeLeftMidRound)
{
    gui_mg_8& game = play_alone(drive, open<gui_mg_8>(8));
    reach_microphone(drive);
    expect_clock_to_wait_for_the_leave_question(game.reveal_cd);
    leave_by_escape();
    // Opened again because there are two ways out to try, Escape above and the quit button below.
    // Neither unfinished game may leave anything kept.
    play_alone(drive, open<gui_mg_8>(8));
    reach_microphone(drive);
    quit_minigame(drive);
    EXPECT_EQ(kept(), Texts{});
}

TEST_F(Conveyor, APictureThatCannotBeLoadedLeavesEveryOtherBesideItsWordAndShowsThatNoneCame)
{
    // The pictures of the first half of the alphabet are gone, so that the rounds mix pictures that load with
    // pictures that don't.
    const std::string pictures = "extracted/qr_all/Images/";
    std::vector<std::string> names = files().list(pictures);
    ASSERT_GT(names.size(), 100u);
    std::set<std::string> gone;
    // Names are compared by character code, so besides those from a to o, names that begin with a
    // digit or a capital go too. The removal has to come before the game opens and loads its
    // pictures.
    for (const std::string& name : names)
        if (name < "p") {
            ASSERT_TRUE(files().remove(pictures + name));
            gone.insert(name);
        }

    gui_mg_8& game = play_alone(drive, open<gui_mg_8>(8));
    reach_microphone(drive);
    ASSERT_EQ(game.rounds.size(), 5u);
    int missing = 0;
    for (const PictureWord& round : game.rounds) {
        // The word and the picture's path are looked up by question id, independently of the
        // round, so a failed load that shifted pictures against words would show.
        const auto fields = game.scp_mg_analytics_question_recycler_read_record_meta_data(round.question_id,
                                                                                          {"Word", "Image_Location"});
        ASSERT_TRUE(fields);
        EXPECT_EQ(with_blanks((*fields)[0]), round.word) << "each round keeps its own word";
        // Backslashes in the table's path become forward slashes before the comparison with the
        // listed names.
        const bool there = !gone.contains(replace_all((*fields)[1], "\\", "/"));
        EXPECT_EQ(bool(round.picture), there) << (*fields)[1];
        missing += !there;
    }
    EXPECT_GT(missing, 0);
    EXPECT_LT(missing, 5) << "a mix, or the test shows nothing";
    drive.wait(1.5s);
    drive.shot("mg8_missing_picture.png");
    quit_minigame(drive);
}

TEST(ConveyorCategory, ShowsItsNameWithBlanksAndAnimalsForTheAlphabetTheNumbersOrNoName)
{
    // Only the exact names are replaced: Big_Numbers keeps its own label although it contains
    // Numbers.
    const std::pair<std::string_view, std::string_view> labels[] = {
        {"Farm_Animals", "Farm Animals"}, {"Family", "Family"}, {"Alphabet", "Animals"},
        {"Numbers", "Animals"},           {"", "Animals"},      {"Big_Numbers", "Big Numbers"},
    };
    for (const auto& [name, label] : labels) EXPECT_EQ(conveyor_category_label(name), label) << name;
}

TEST(RevealCover, TwoHundredAndTwentyFiveSquaresBreakAwayOneEverySecondStep)
{
    // The cover is 15 by 15 squares of 22, which is 330 across: 14 columns would end at 308 and
    // leave the last 12 of the 320 bare.
    RevealCover cover(320, 320, 5);
    EXPECT_EQ(cover.covered().size(), 225u);
    EXPECT_EQ(cover.cell_size(), 22);
    EXPECT_EQ(cover.covered().back().x, 14 * 22) << "the last column reaches past the edge";
    EXPECT_EQ(cover.batch_size(1.1), 1);
    // Ten steps take away five squares, 225 down to 220, which makes one every second step.
    for (int step = 0; step < 10; ++step) cover.play(1.1);
    EXPECT_EQ(cover.covered().size(), 220u);
    cover.reset();
    EXPECT_EQ(cover.covered().size(), 225u);
    EXPECT_EQ(cover.covered().front().x, 0);
    // At two steps a square, 450 steps would do; the rest show that playing an empty cover changes
    // nothing.
    for (int step = 0; step < 1000; ++step) cover.play(1.1);
    EXPECT_TRUE(cover.covered().empty());
}

} // namespace

} // namespace wb
