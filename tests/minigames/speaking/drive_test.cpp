/*
 * Runs races of six words in which what is said moves the car, with the driver's virtual speech in
 * place of a person. A round goes in a fixed order: next_word waits for a usable microphone and
 * gives the word, the speech is set up, and wait_for_verdict taps the microphone and waits for
 * iRound to grow. Further tests feed the recogniser errors or silence, take the microphone away,
 * measure its label and hold the race behind the exit question.
 */
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "drive/virtual_speech.hpp"
#include "minigames/framework/selection/gui_mg_icon.hpp"
#include "minigames/framework/window/review_widgets.hpp"
#include "minigames/speaking/drive/btn_listen.hpp"
#include "minigames/speaking/drive/gui_mg_2.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/_STT.hpp"
#include "speech/hearing/feedback.hpp"
#include "speech/hearing/leniency.hpp"
#include "support/minigame.hpp"
#include "support/word_game.hpp"
#include "ui/buttons/microphone_buttons.hpp"

namespace wb {

namespace {

/// Waits for a round whose word can be said.
std::string next_word(Driver& drive)
{
    const gui_mg_2& game = the<gui_mg_2>();
    drive.until([&] { return game.microphone && game.microphone->can_click && !game.user_input && !game.game_over; },
                "the microphone", 30s);
    // Read after the wait, so the word belongs to the round that can now be answered.
    return game.s_down_word;
}

void wait_for_verdict(Driver& drive)
{
    const gui_mg_2& game = the<gui_mg_2>();
    // Read before the tap, because the verdict raises iRound. It grows after the sixth word too,
    // so this also works for the last round.
    const int round = game.iRound;
    drive.tap(game.microphone);
    drive.until([&] { return game.iRound > round; }, "the verdict");
}

void answer(Driver& drive, const std::string& said)
{
    // The words are given to the virtual speech before the tap that starts the listening.
    drive.speech().say(said);
    wait_for_verdict(drive);
}

using SpeakToDrive = WordGameTest;

TEST_F(SpeakToDrive, APerfectRaceWithRealAudioIsWonAtSeventyAndPlayedAgain)
{
    gui_mg_2& game = open<gui_mg_2>(2);
    const auto rounds = game.rounds;
    ASSERT_EQ(rounds.size(), 6u);
    drive.wait(0.5s);
    drive.shot("mg2_start.png");
    for (int round = 0; round < 6; ++round) {
        say_recorded(next_word(drive), round < 3 ? 0 : 1); // In the game's own voice, then in another.
        wait_for_verdict(drive);
        ASSERT_EQ(game.iCorrect, round + 1) << rounds[round].word;
        drive.wait(1.6s);
        // The car starts in the top lane: one right answer leaves it at the bottom and two bring
        // it back, so it is at the top after rounds 1, 3 and 5 of this loop.
        EXPECT_EQ(game.player_is_top, round % 2 == 1) << "a right answer always changes lanes";
        if (round < 5) {
            EXPECT_NE(game.traffic_lane_is_top(), game.player_is_top);
        }
        if (round == 2) drive.shot("mg2_middle.png");
    }
    // The speed reads 10 after a first miss in the next test; six right answers bring it to 70.
    EXPECT_EQ(game.iSpeed, 70);
    reach_result_buttons(drive);
    drive.shot("mg2_result.png");
    EXPECT_TRUE(drive.shows("100%"));
    EXPECT_TRUE(drive.shows(scp_format_time(Seconds(game.iTime))));
    EXPECT_EQ(times_reported("MG2Complete_" + game.granular), 1);

    play_again();
    quit_minigame(drive);
    EXPECT_EQ(kept(), Texts{"2-5"});
    for (const auto& round : rounds) EXPECT_EQ(saved_level(2, 2, round.question_id), 3);
}

TEST_F(SpeakToDrive, AWrongOrSilentRaceIsLostAndItsWordsAreSaidAgainInTheReview)
{
    gui_mg_2& game = open<gui_mg_2>(2);
    const auto rounds = game.rounds;
    next_word(drive);
    answer(drive, "umbrella stand");
    EXPECT_TRUE(game.player_is_top) << "a wrong answer never changes lanes";
    EXPECT_EQ(game.iSpeed, 10);

    // Three errors listen again by themselves; the fourth misses the word.
    next_word(drive);
    drive.tap(game.microphone);
    for (int error = 1; error <= 3; ++error) {
        // The errors go straight into the recogniser, without the virtual speech. The race stays
        // at round 2 until the fourth one, and the microphone is not tapped again in between.
        the<_STT>().hear(SpeechStatus::SpeechError, "");
        drive.wait(0.3s);
        EXPECT_EQ(game.i_try_again_count, error);
        EXPECT_EQ(game.iRound, 2);
    }
    the<_STT>().hear(SpeechStatus::SpeechError, "");
    drive.until([&] { return game.iRound == 3; }, "the fourth error");

    // A recogniser that never answers does not hold the race.
    next_word(drive);
    drive.tap(game.microphone);
    the<_STT>().bind(the<_STT>().binding);
    // No result is fed here, so the round has to end by the game's own limit on listening, within
    // the 25 seconds allowed.
    drive.until([&] { return game.iRound == 4; }, "the silence", 25s);
    for (int round = 4; round <= 6; ++round) {
        next_word(drive);
        answer(drive, "no");
    }
    reach_result_buttons(drive);
    EXPECT_TRUE(drive.shows("0%"));
    EXPECT_EQ(game.iCorrect, 0);

    drive.tap<btn_review>();
    drive.wait(0.6s);
    const auto rows = all<btn_word_review>();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_FALSE(rows[0]->correct);
    drive.tap(rows[0]->position());
    drive.until<btn_listen>(2s);
    drive.wait(0.2s);
    drive.shot("mg2_review.png");
    drive.tap(first<btn_listen>()->position());
    EXPECT_EQ(drive.speech().spoken.back().text, to_lower(rounds[0].word));
    drive.wait(0.6s);
    drive.speech().say(to_lower(rounds[0].word));
    // The panel has more than one btn_listen: the first says the word aloud, the last listens to
    // the learner. What is to be heard is set before its tap.
    const auto speak = all<btn_listen>().back();
    drive.tap(speak->position());
    drive.until([&] { return speak->review_result == Outcome::won; }, "the verdict");
    drive.wait(0.2s);
    drive.shot("mg2_review_said.png");
    drive.until([] { return !exists<btn_listen>(); }, "the panel to close", 5s);
    drive.wait(0.5s);
    EXPECT_TRUE(rows[0]->correct);
    EXPECT_EQ(game.iCorrect, 0) << "the review changes no score";

    finish_minigame(drive);
    EXPECT_EQ(kept(), Texts{"2-1"});
    // The first word was said right in the review, yet it is saved at level 1 like the other five.
    for (const auto& round : rounds) EXPECT_EQ(saved_level(2, 2, round.question_id), 1);
}

// Nothing but her voice moves the car: without a microphone the race says how to go on, once as it starts and at a
// tap of the microphone, and its Finish leaves for the selection.
TEST_F(SpeakToDrive, WithoutAMicrophoneTheRaceSaysHowToGoOnAndItsFinishLeaves)
{
    drive.speech().has_microphone = false;
    gui_mg_2& game = open<gui_mg_2>(2);
    auto notice = drive.until<p_gui_user_confirm>(30s);
    drive.until_text("This game needs one to hear you.");
    drive.wait(1.5s);
    drive.shot("mg2_no_microphone.png");
    // Yes closes the notice and lets the race run on; No, tapped further down, leaves for the
    // selection.
    drive.tap(notice->btn_yes);
    drive.gone<p_gui_user_confirm>();
    const int clock = game.iTime;
    drive.wait(5s);
    EXPECT_GT(game.iTime, clock) << "the race goes on behind no dialog";
    drive.tap(game.microphone);
    notice = drive.until<p_gui_user_confirm>(3s);
    drive.until_text("This game needs one to hear you.");
    drive.wait(1.4s);
    drive.tap(notice->btn_no);
    drive.until<gui_mg_icon>(30s);
    drive.wait(0.5s);
}

TEST_F(SpeakToDrive, WithoutAMicrophoneTheReviewStillLetsTheLearnerBack)
{
    gui_mg_2& game = open<gui_mg_2>(2);
    for (int round = 1; round <= 6; ++round) {
        next_word(drive);
        answer(drive, "no");
    }
    reach_result_buttons(drive);
    drive.tap<btn_review>();
    drive.wait(0.6s);
    drive.tap(all<btn_word_review>()[0]->position());
    drive.until<btn_listen>(2s);
    drive.wait(0.2s);

    drive.speech().has_microphone = false;
    drive.tap(all<btn_listen>().back()->position());
    drive.wait(2.5s);
    // The notice may have come or not; the test asks that none is left, that nothing is still
    // listening and that the panel can be closed.
    if (const auto notice = first<p_gui_user_confirm>()) drive.tap(notice->btn_yes);
    drive.gone<p_gui_user_confirm>();
    EXPECT_FALSE(stt_is_collecting());
    drive.tap(game.b_close_review_word);
    drive.until([] { return !exists<btn_listen>(); }, "the panel to close", 2s);
    EXPECT_TRUE(drive.shows("Back"));
    finish_minigame(drive);
}

TEST_F(SpeakToDrive, AtEasyTheWaveOfAWordTakenFillsTheMicrophonesLabelWhichStaysOnTheScreenUntilTheResult)
{
    global().easy_mode = leniency::easy;
    gui_mg_2& game = open<gui_mg_2>(2);
    const std::string word = next_word(drive);
    const Rect label = game.microphone->label_box();
    EXPECT_LE(label.bottom(), screen_height);
    answer(drive, word);
    ASSERT_TRUE(exists<obj_sound_wave>());
    drive.shot("mg2_easy_wave.png");
    const Vec2 wave = drive.box(the<obj_sound_wave>()).centre();
    EXPECT_NEAR(wave.x, label.centre().x, 6) << "the wave takes the place of the label's words";
    EXPECT_NEAR(wave.y, label.centre().y, 6);
    // Five missed words bring the race to its result, where the wave of the first may no longer
    // stand.
    for (int round = 2; round <= 6; ++round) {
        next_word(drive);
        answer(drive, "umbrella");
    }
    reach_result_buttons(drive);
    EXPECT_FALSE(exists<obj_sound_wave>()) << "no wave stands over the result";
    finish_minigame(drive);
}

// The microphone's "Toca para hablar" ran into the round ends of its panel, each half as wide as the panel is tall.
TEST_F(SpeakToDrive, TheMicrophonesLabelKeepsClearOfTheEndsOfItsPanel)
{
    for (const char* language : {"en", "es", "hi"}) {
        scp_set_lang(language);
        gui_mg_2& game = open<gui_mg_2>(2);
        next_word(drive);
        drive.wait(1s);
        drive.shot(std::string("mg2_microphone_") + language + ".png");
        const Rect panel = game.microphone->label_box();
        const auto labels = drive.labels();
        const auto label = std::ranges::find(labels, localizedString("tts"), &Label::text);
        ASSERT_NE(label, labels.end()) << language;
        // The smaller of the two side gaps counts. Half the panel's height is the depth of a round
        // end, so a panel 60 high needs 30 clear on each side.
        EXPECT_GE(std::min(label->area.x - panel.x, panel.right() - label->area.right()), panel.height / 2) << language;
        leave_by_escape();
    }
    // The language outlasts the game that was open, so it is put back for the tests that follow.
    scp_set_lang("en");
}

TEST_F(SpeakToDrive, TheExitQuestionHoldsTheRaceAndEscapeLeavesIt)
{
    gui_mg_2& game = open<gui_mg_2>(2);
    next_word(drive);
    drive.wait(2s); // The first car is on its way.
    drive.tap(game.quit_button);
    drive.until<p_gui_user_confirm>(2s);
    // Taken once the question is up, as the race still runs until then. The traffic is compared
    // exactly because it must not move at all.
    const int shown = game.iTime;
    const double traffic = game.traffic_position();
    drive.wait(3s);
    EXPECT_EQ(game.iTime, shown);
    EXPECT_EQ(game.traffic_position(), traffic);
    EXPECT_FALSE(game.microphone->can_click);
    // No stays in the race here, unlike in the notice about the microphone.
    drive.tap(the<p_gui_user_confirm>().btn_no);
    drive.gone<p_gui_user_confirm>();
    drive.wait(2.5s);
    EXPECT_GT(game.iTime, shown);
    leave_by_escape();
    EXPECT_EQ(kept(), Texts{});
}

} // namespace

} // namespace wb
