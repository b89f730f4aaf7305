/*
 * Plays the card sequence game alone: the game shows a growing sequence, the learner taps it back,
 * and each round right brings 40 points. The tests wait for the taps of a round before they touch
 * a card, since taps during the playback are ignored. They then check how the game ends, by six
 * rounds won or by the clock, and what it leaves behind in scores, saved levels and reported
 * events. The last tests cover the leave question, the language of the labels and the look of an
 * empty result.
 */
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/cards/board/round_pacing.hpp"
#include "minigames/framework/category_names.hpp"
#include "rewards/fwd.hpp"
#include "runtime/values.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/memory_sequence.hpp"
#include "support/seen.hpp"

namespace wb {

namespace {

class MemorySequence : public MemorySequenceTest {
protected:
    // Chooses the solo mode and returns when play has begun, which is before the cards can be
    // tapped; callers go on with reach_taps(). A shot name, if given, takes a picture of the mode
    // choice.
    gui_mg_4& start(const std::string& shot = {})
    {
        gui_mg_4& game = open<gui_mg_4>(4);
        drive.until([&] { return game.solo_button && game.solo_button->can_click; }, "the solo button");
        if (!shot.empty()) drive.shot(shot);
        drive.tap(game.solo_button);
        drive.until([&] { return game.gameplay_state == p_card_game::playing; }, "the play");
        return game;
    }
};

TEST_F(MemorySequence, APerfectGameScoresAllSixRoundsIsPlayedAgainAndQuit)
{
    // Marks the game as not yet played on this account, so that the guiding hand appears. The loop
    // below expects the hand in rounds 1 to 3 and not from round 4 on.
    change_current_account([](AccountRecord& record) { record.prompts.played[4] = false; });
    gui_mg_4& game = start("mg4_mode.png");
    drive.wait(1s);
    drive.shot("mg4_start.png");
    // A copy, since the saved levels are checked after the game has been played again and quit.
    const auto words = game.words;
    for (int round = 1; round <= 6; ++round) {
        if (round == 3) {
            drive.until([&] { return game.iRound == 3 && card_at(1)->draw_hand_for_mg_4; }, "the second card's glow");
            drive.shot("mg4_playback.png");
        }
        reach_taps(round);
        EXPECT_EQ(game.clock_text(), "00:15");
        if (round == 4) drive.shot("mg4_middle.png");
        EXPECT_EQ(exists<obj_hand_animation>(), round < 4) << round;
        tap_sequence(round);
    }
    EXPECT_TRUE(current_account().prompts.has_played(4));
    drive.until<gui_mg_result>(10s);
    EXPECT_EQ(game.p_score, 240);
    EXPECT_EQ(game.users_answers_booleans, std::vector<int>(6, 1));
    EXPECT_EQ(game.users_answers.size(), 6u);
    // Round 6 asks for the whole sequence, so its entry holds six words.
    EXPECT_EQ(game.users_answers[5].size(), 6u);
    reach_result_buttons(drive);
    drive.shot("mg4_won.png");
    EXPECT_EQ(times_reported("MG4RoundPassed_" + game.granular), 6);

    play_again();
    // Looked up anew, because the replay has its own screen and begins at the mode choice again.
    gui_mg_4& again = the<gui_mg_4>();
    EXPECT_EQ(again.gameplay_state, p_card_game::choosing);
    drive.until([&] { return again.solo_button && again.solo_button->can_click; }, "the solo button");
    drive.tap(again.solo_button);
    reach_taps(1);
    quit_minigame(drive);
    // Only the finished game is kept; the replay that was quit adds no second entry.
    EXPECT_EQ(kept(), Texts{"4-5"});
    for (const auto& word : words) EXPECT_EQ(saved_level(4, 4, word.question_id), 3) << word.word;
}

TEST_F(MemorySequence, AWrongTapReplaysTheRoundAndTheClockEndsTheGame)
{
    gui_mg_4& game = start();
    reach_taps(1);
    tap_sequence(1);
    reach_taps(2);
    const int newest = card_at(1)->question_id;
    const int first = card_at(0)->question_id;
    drive.tap(card_at(0));
    // Round 2 asks for positions 0 and 1. The first tap was right, so position 1 was due when
    // position 2 was tapped, and that card's level is checked as newest at the end.
    drive.tap(card_at(2));
    EXPECT_FALSE(game.elapse_time) << "a wrong tap stops the clock";
    drive.wait(0.6s);
    drive.shot("mg4_wrong.png");
    const double score = game.p_score;
    reach_taps(2);
    EXPECT_EQ(game.clock_text(), "00:15");
    // Fails the same round a second time, now at its first tap. The round is played again with a
    // full clock, but neither the failure count nor the reported event goes up.
    drive.tap(card_at(3));
    reach_taps(2);
    EXPECT_EQ(game.iWrong, 1) << "a round counts as failed once";
    EXPECT_EQ(times_reported("MG4RoundFailed_" + game.granular), 1);
    EXPECT_EQ(game.p_score, score);
    // No more taps: the 15 seconds run out, and in the solo game that ends everything in round 2
    // with the 40 points of round 1.
    const auto result = drive.until<gui_mg_result>(20s);
    EXPECT_EQ(game.p_score, 40);
    EXPECT_EQ(game.iRound, 2);
    // The reward cards come two seconds after the result; until then the cards won beckon where the buttons will be
    // wanting.
    drive.wait(1.5s);
    drive.shot("mg4_result_waits.png");
    EXPECT_TRUE(result->awaits_cards());
    const std::string title = localizedString("gameresults");
    EXPECT_TRUE(drive.shows(title));
    const std::string points = "40";
    EXPECT_TRUE(drive.shows(points));
    // Together with the 1.5 s above this is 1.9 s after the result, just short of the two seconds;
    // the next 0.2 s makes it 2.1 s.
    drive.wait(0.4s);
    EXPECT_FALSE(exists<gui_card_reward>());
    drive.wait(0.2s);
    EXPECT_TRUE(exists<gui_card_reward>());
    EXPECT_TRUE(result->awaits_cards()) << "and the buttons come when the cards have gone";
    drive.wait(0.5s);
    EXPECT_TRUE(drive.shows(title)) << "until the cards' panel comes, the result stands whole under their dimming";
    drive.wait(1s);
    EXPECT_FALSE(drive.shows(title)) << "dimmed behind the cards' own title, it peeked out beside it";
    EXPECT_FALSE(drive.shows(points)) << "dimmed behind the cards, the result's panel peeked out above theirs";
    reach_result_buttons(drive);
    EXPECT_FALSE(result->awaits_cards());
    EXPECT_TRUE(drive.shows(title));
    EXPECT_TRUE(drive.shows(points));
    drive.shot("mg4_result.png");
    finish_minigame(drive);
    EXPECT_EQ(kept(), Texts{"4-1"});
    EXPECT_EQ(saved_level(4, 4, newest), 1);
    EXPECT_EQ(saved_level(4, 4, first), 1) << "the first card is blamed for the time";
}

TEST_F(MemorySequence, TapsDuringThePlaybackDoNothingAndEscapeLeaves)
{
    gui_mg_4& game = start();
    drive.until([&] { return game.iRound == 1 && !game.image_objects_list.empty(); }, "the cards");
    // The card is fully revealed and yet not open to taps, which is the moment when a tap could be
    // taken by mistake.
    drive.until([&] { return card_at(0)->image_alpha_2 == 1; }, "the reveal");
    drive.tap(card_at(0));
    EXPECT_TRUE(game.d_player_sequence_list.empty());
    reach_taps(1);
    leave_by_escape();
    EXPECT_EQ(kept(), Texts{});
}

TEST_F(MemorySequence, TheClockStandsBehindTheLeaveQuestion)
{
    gui_mg_4& game = start();
    reach_taps(1);
    drive.wait(1s);
    drive.key(Key::back);
    const auto dialog = drive.until<p_gui_user_confirm>(1s);
    const double shown = game.iTime;
    // Longer than the 14 or so seconds left on the clock, so a clock still running would have
    // ended the game by now.
    drive.wait(20s);
    EXPECT_EQ(game.iTime, shown);
    EXPECT_FALSE(exists<gui_mg_result>()) << "the game went on behind the question";
    drive.tap(dialog->btn_no);
    drive.gone<p_gui_user_confirm>();
    drive.wait(1s);
    EXPECT_LT(game.iTime, shown);
    leave_by_escape();
}

TEST_F(MemorySequence, ThePlayersPanelSaysInHerLanguageThatSheIsOfflineAndTheBoardNamesTheCategoryInIt)
{
    // Set before the game opens, so that the screen is built in Spanish.
    scp_set_lang("es");
    gui_mg_4& game = start();
    drive.wait(1s);
    EXPECT_TRUE(drive.shows(localizedString("mg7_offline")));
    EXPECT_FALSE(drive.shows("Offline"));
    const std::string category = to_upper(category_in_language(game.s_category_name_for_draw));
    // Guards the wait below: if the name were the same in both languages, finding it on the screen
    // would prove nothing.
    EXPECT_NE(category, to_upper(game.s_category_name_for_draw)) << "the category has a Spanish name";
    drive.until([&] { return drive.shows(category); }, "the category under the board, in her language");
    leave_by_escape();
}

using PictureTrailSeen = SeenTest;

TEST_F(PictureTrailSeen, TheResultsBoxIsAsTallAsWhatItHolds)
{
    auto& game = *open_minigame(drive, 4).as<gui_mg_4>();
    drive.until([&] { return game.solo_button && game.solo_button->can_click; }, "the solo button");
    drive.tap(game.solo_button);
    // Not one card tapped: the clock ends the game in its first round, whose page holds its marks and a dash.
    drive.until<gui_mg_result>(40s);
    reach_result_buttons(drive);
    const Bitmap screen = shoot("mg4_result_nothing.png");
    // A point of the bare panel, taken as the reference colour. The point at (400, 300) must
    // differ from it, being in the box, and the one at (640, 405) must equal it, being below the
    // box.
    const Pixel panel = screen.at(265, 300);
    EXPECT_NE(screen.at(400, 300), panel) << "the box stands round the marks and the dash";
    EXPECT_EQ(screen.at(640, 405), panel) << "the box stood empty down to the cards";
}

} // namespace

} // namespace wb
