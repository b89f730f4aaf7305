/*
 * Plays gui_mg_12 as a learner would: wait for a word, set up what will be said, tap the
 * microphone and wait for the verdict. Speech comes either as plain text from the virtual speech,
 * which makes a verdict predictable, or as synthesised audio that a recogniser really has to hear.
 * The tests follow a round to its result, its review and the levels saved for the words, and go
 * through a missing microphone, a silent recogniser and an absent listening model. The last one
 * runs against the local server and checks where the score ends up.
 */
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "drive/scratch_folder.hpp"
#include "drive/virtual_speech.hpp"
#include "local_server/database.hpp"
#include "minigames/cards/hear_and_say/btn_mg_12_inherited_mic1.hpp"
#include "minigames/cards/hear_and_say/mg12_word_pages.hpp"
#include "minigames/framework/window/review_widgets.hpp"
#include "platform/speech/neural/ear_model.hpp"
#include "platform/speech/synthesiser.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/_STT.hpp"
#include "speech/ear.hpp"
#include "support/word_game.hpp"
#include "ui/dialogs/dialog_guard.hpp"

namespace wb {

namespace {

/// Waits for a word that can be answered.
std::string next_word(Driver& drive)
{
    // Waits out the change of words before reading word_index. The index is asked for each time
    // and not counted along, because skipped words come back later.
    const gui_mg_12& game = the<gui_mg_12>();
    drive.until([&] { return !game.is_changing_word && !game.microphone->disable && game.microphone->can_click; },
                "the microphone");
    return game.slots[game.word_index].word;
}

// What will be heard has to be set up before this call. The flag is_collect stays set from the tap
// until the verdict, so its fall marks the end of the listening.
void listen(Driver& drive)
{
    drive.tap(the<gui_mg_12>().microphone);
    drive.until([] { return !the<gui_mg_12>().is_collect; }, "the verdict");
}

void say_right(Driver& drive, int words = 1)
{
    for (int word = 0; word < words; ++word) {
        drive.speech().say(next_word(drive));
        listen(drive);
    }
}

// The wait makes the tap fall on the word now shown and not on the change from the one before.
void skip(Driver& drive)
{
    next_word(drive);
    drive.tap(the<gui_mg_12>().skip_button);
}

using HearAndSay = WordGameTest;

TEST_F(HearAndSay, IsWonWithRealAudioPlayedAgainAndQuit)
{
    gui_mg_12& game = open<gui_mg_12>(12);
    // A copy, because the words are looked up again at the end, when the window that held them has
    // been closed.
    const auto slots = game.slots;
    EXPECT_EQ(drive.speech().spoken.back().text, slots[0].word);
    drive.wait(0.5s);
    drive.shot("mg12_start.png");
    const auto voice = make_synthesiser();
    for (int word = 1; word <= 5; ++word) {
        drive.speech().say_aloud(voice->speak({.text = next_word(drive), .voice = "Robert"}));
        listen(drive);
        ASSERT_EQ(game.iCorrect, word) << slots[word - 1].word;
    }
    EXPECT_EQ(game.fly_speed, 2s);
    drive.wait(3.6s);
    drive.shot("mg12_flight.png");
    reach_result_buttons(drive);
    EXPECT_TRUE(drive.shows("240"));
    EXPECT_EQ(times_reported("MG12Complete_" + game.granular), 1);
    EXPECT_EQ(times_reported("ShowMG12Result"), 0);

    play_again();
    quit_minigame(drive);
    // Only the finished round is kept, as game 12 with five right. The one that was started again
    // and quit adds nothing.
    EXPECT_EQ(kept(), Texts{"12-5"});
    for (const auto& slot : slots) EXPECT_EQ(saved_level(4, 12, slot.question_id), 3);
}

TEST_F(HearAndSay, BothEarsHearTheRightWordAndRefuseAnotherInRobertsVoice)
{
    // The neural ear, with the default model. It hears Sally, the game's first voice, say "crab" as another word.
    drive.speech().listen_with("");
    gui_mg_12& game = open<gui_mg_12>(12);
    const auto voice = make_synthesiser();
    const std::string first = next_word(drive);
    // Makes sure that the spoken word is a wrong one: "window" normally, and "garden" when the
    // round happens to start with "window".
    drive.speech().say_aloud(voice->speak({.text = first == "window" ? "garden" : "window", .voice = "Robert"}));
    listen(drive);
    EXPECT_EQ(game.iCorrect, 0) << first;
    drive.shot("mg12_neural_refused.png");
    for (int word = 1; word <= 2; ++word) {
        drive.speech().say_aloud(voice->speak({.text = next_word(drive), .voice = "Robert"}));
        listen(drive);
        EXPECT_EQ(game.iCorrect, word) << game.slots[game.word_index].word;
    }
    drive.shot("mg12_neural_heard.png");
    leave_by_escape();
}

TEST_F(HearAndSay, OfflineWithoutTheListeningModelTheFirstGameSaysSoOnceAndListensTheSimplerWay)
{
    const ScratchFolder cache;
    // An empty cache and no network leave the model nowhere to come from.
    auto model = std::make_shared<EarModel>(ModelHub{.cache = cache.path(), .offline = true});
    model->prepare();
    // The result is not used; the call gives the fetch up to ten seconds to settle before the
    // status is checked.
    model->model(std::chrono::seconds(10));
    ASSERT_EQ(model->status().why, Fetched::offline);
    platform().speech->ear_model = model;
    EXPECT_EQ(ear_status_line(), localizedString("ear_model_offline"));

    gui_mg_12& game = open<gui_mg_12>(12);
    drive.until_text("The better listening needs the internet to download once.");
    drive.until([] { return exists<p_gui_user_confirm>() && the<p_gui_user_confirm>().btn_yes; }, "its button");
    drive.wait(1s);
    drive.shot("mg12_listening_offline.png");
    drive.tap(the<p_gui_user_confirm>().btn_yes);
    drive.gone<p_gui_user_confirm>();
    say_right(drive);
    EXPECT_EQ(game.iCorrect, 1);
    leave_by_escape();

    // The notice was shown in the first game, so a second opening must stay free of it.
    open<gui_mg_12>(12);
    drive.wait(3s);
    EXPECT_FALSE(exists<p_gui_user_confirm>());
    leave_by_escape();
    // Takes the model out of the shared platform object again, as its cache folder goes away with
    // this test.
    platform().speech->ear_model = nullptr;
}

TEST_F(HearAndSay, SkippedWordsComeBackOnceAndTheReviewShowsThemAll)
{
    gui_mg_12& game = open<gui_mg_12>(12);
    const auto slots = game.slots;
    // The first pass skips slot 0, gets slot 1 right and skips 2, 3 and 4. The second pass starts
    // again at slot 0; skipped once more, it does not return, and slot 2 comes next. The wrong
    // words then fall on slot 3, where the round stays until the time is up.
    skip(drive);
    say_right(drive);
    for (int word = 2; word <= 4; ++word) skip(drive);
    EXPECT_EQ(next_word(drive), slots[0].word);
    skip(drive);
    EXPECT_EQ(next_word(drive), slots[2].word);
    say_right(drive);
    next_word(drive);
    drive.speech().say("umbrella stand");
    listen(drive);
    drive.shot("mg12_middle.png");
    EXPECT_EQ(game.word_index, 3);

    drive.until([&] { return game.timeup; }, "the time", 60s);
    EXPECT_EQ(game.fly_speed, 0s);
    drive.wait(4.3s);
    drive.shot("mg12_hop.png");
    reach_result_buttons(drive);
    drive.shot("mg12_result.png");
    EXPECT_TRUE(drive.shows("umbrella stand"));
    EXPECT_EQ(game.iWrong, 5);

    drive.tap<btn_review>();
    drive.wait(0.5s);
    drive.tap({380, 280});
    drive.tap({370, 520});
    drive.shot("mg12_review.png");
    EXPECT_EQ(drive.speech().spoken.back().text, slots[4].word);
    drive.tap_text("Back");
    drive.wait(0.5s);
    finish_minigame(drive);
    // Two right answers, slots 1 and 2. Only slot 1 is saved at level 3, though: slot 2 was right
    // on its return, and its first skip leaves it at 1 like the others.
    EXPECT_EQ(kept(), Texts{"12-2"});
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(saved_level(4, 12, slots[slot].question_id), slot == 1 ? 3 : 1);
}

TEST_F(HearAndSay, WithoutAMicrophoneItSaysSoOnceWhileTheClockWaits)
{
    drive.speech().has_microphone = false;
    gui_mg_12& game = open<gui_mg_12>(12);
    const auto notice = drive.until<p_gui_user_confirm>(3s);
    drive.until_text("This computer has no microphone.");
    drive.wait(5s);
    drive.shot("mg12_no_microphone.png");
    // Five seconds have passed with the notice open, and the clock still shows the full round.
    EXPECT_EQ(game.cur_time, gui_mg_12::round_duration);
    drive.tap(notice->btn_yes);
    drive.gone<p_gui_user_confirm>();
    drive.wait(3s);
    EXPECT_FALSE(dialog_is_open());
    // After the notice is closed, three seconds take more than one off the clock, so the wait has
    // ended.
    EXPECT_LT(game.cur_time, gui_mg_12::round_duration - 1);

    // The one that is plugged in later is heard at the first tap.
    drive.speech().has_microphone = true;
    next_word(drive);
    drive.tap(game.microphone);
    EXPECT_TRUE(game.is_collect);
    leave_by_escape();
}

TEST_F(HearAndSay, ASilentRecogniserDoesNotHoldTheLearner)
{
    gui_mg_12& game = open<gui_mg_12>(12);
    next_word(drive);
    drive.tap(game.microphone);
    ASSERT_TRUE(game.is_collect);
    // Reports the end of speech with no text, so the game is left waiting for a verdict that will
    // not come.
    the<_STT>().hear(SpeechStatus::SpeechEnd, "");
    the<_STT>().bind(the<_STT>().binding); // The recogniser drops the answer without a word.
    // The game has to give up by itself within this time. Otherwise the next line would wait in
    // vain for the microphone.
    drive.wait(9s);
    say_right(drive);
    EXPECT_EQ(game.iCorrect, 1);

    // Nor does the question whether to leave hold the clock.
    drive.key(Key::back);
    drive.until<p_gui_user_confirm>(1s);
    const int shown = game.cur_time;
    drive.wait(4s);
    EXPECT_EQ(game.cur_time, shown);
    drive.tap(the<p_gui_user_confirm>().btn_no);
    drive.gone<p_gui_user_confirm>();
    leave_by_escape();
    // Leaving in mid-round keeps no result, even with one word right.
    EXPECT_EQ(kept(), Texts{});
}

using HearAndSayOnline = OnlineTownTest;

TEST_F(HearAndSayOnline, TheScoreIsPostedOrKeptWhenNoAnswerComes)
{
    place_learner(drive, 3);
    open_minigame(drive, 12);
    say_right(drive, 4);
    // Four words are right and the fifth is skipped twice, at first and on its return, which ends
    // the round with a score of 4.
    skip(drive);
    skip(drive);
    reach_result_buttons(drive);
    EXPECT_EQ(server.db().value("SELECT score FROM scores WHERE game = 12"), 4);
    // A score that the server has taken is not kept on the device as well.
    EXPECT_TRUE(kept_scores(the<_player>().iUID).empty());

    // Set only after the first score has been posted, so the dropped request belongs to the second
    // game.
    server.misbehave("setPlayerScore.php", {.kind = local::Mischief::drop});
    finish_minigame(drive);
    open_minigame(drive, 12);
    say_right(drive, 5);
    // The long limit covers the end of the round and the wait for an answer that does not come,
    // after which the score must be kept on the device.
    drive.until([] { return kept_scores(the<_player>().iUID).size() == 1; }, "the kept score", 180s);
}

} // namespace

} // namespace wb
