/*
 * Drives speech recognition and speech output through a simulated game with a test server, a
 * virtual microphone and a virtual voice. The Speaking fixture registers a listener in its
 * constructor; the callback logs each status and keeps the latest response for the tests to
 * compare. Words to be heard are put into the microphone before collecting starts, and the game
 * then runs until a closing status arrives. Server faults are set before the request they affect,
 * so that the fallback to the device can be observed. The last two tests build their own driver to
 * cover the phone.
 */
#include "speech/listening.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/music.hpp"
#include "core/globals.hpp"
#include "drive/virtual_speech.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/sound.hpp"
#include "speech/_STT.hpp"
#include "speech/_STT_PC.hpp"
#include "speech/_TTS_PC.hpp"
#include "speech/voice.hpp"
#include "support/learner.hpp"
#include "support/stage.hpp"
#include "ui/buttons/microphone_buttons.hpp"
#include "ui/fwd.hpp"

#include <gmock/gmock.h>

namespace wb {
namespace {

using enum SpeechStatus;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

class Speaking : public OnlineTownTest {
protected:
    Speaking() { bind(); }

    // Kept apart from the constructor so that a test can register again after stt_close; button
    // then refers to the new one.
    void bind()
    {
        button = create<btn_complex_mic>(screen_centre, -300);
        stt_prepare(create<Listener>(), 12, button, [this](const SpeechResponse& response) {
            statuses.push_back(response.status);
            last = response;
        });
    }

    // Runs one question to its end. The old statuses are dropped first, or an earlier verdict
    // would end the wait at once. The response returned may be an error as well as a text.
    SpeechResponse answer(const std::string& expected, const std::string& said, int question = no_question)
    {
        statuses.clear();
        drive.speech().say(said);
        stt_collect(expected, question);
        // The order of the enum matters: ready, started and end sort below SpeechError, while
        // SpeechError and SpeechToText close an answer.
        drive.until([this] { return !statuses.empty() && statuses.back() >= SpeechError; }, "a verdict");
        return last;
    }

    // Takes the utterances out as it reads them, so a second call returns only what was spoken
    // since the first.
    std::vector<std::string> said_locally()
    {
        std::vector<std::string> texts;
        for (const Utterance& utterance : std::exchange(drive.speech().spoken, {})) texts.push_back(utterance.text);
        return texts;
    }

    Ref<p_stt_btn> button;
    std::vector<SpeechStatus> statuses;
    SpeechResponse last;
};

TEST_F(Speaking, AnAnswerIsJudgedByTheLeniencyOnlineAndOffline)
{
    for (const bool online : {true, false}) {
        drive.set_online(online);
        global().easy_mode = leniency::medium;
        // The alternatives heard are parted by []. Medium accepts the near miss and collects the
        // expected word, without its capital and punctuation.
        EXPECT_EQ(answer("Cat!", "cut[]cap").collected_text, "cat");
        EXPECT_THAT(statuses, ElementsAre(SpeechReady, SpeechStarted, SpeechEnd, SpeechToText));
        global().easy_mode = leniency::hard;
        EXPECT_FALSE(answer("Cat!", "Cut[]cap").is_correct);
        EXPECT_EQ(button->text, "cut");
    }
    // Both answers of the online pass ask the server; the offline pass is judged on the device.
    EXPECT_EQ(requests_to("getGameData.php stt/get"), 2);
}

TEST_F(Speaking, FreeSpeechIsHandedOnAsHeardWithoutAVerdict)
{
    // The constructor has already registered a judged listener, so that one is closed first.
    stt_close();
    stt_prepare(
        create<Listener>(), 3, {},
        [this](const SpeechResponse& response) { statuses.push_back(response.status), last = response; },
        CollectionType::free_text);
    for (const bool online : {true, false}) {
        drive.set_online(online);
        global().easy_mode = leniency::medium;
        // Six pieces are more than the block of five in the leniency test of matching_test.cpp, so
        // counting them as misses could show in the mode.
        for (int piece = 0; piece < 6; ++piece) {
            const SpeechResponse heard = answer("", "i like my cat[]i like my car");
            EXPECT_EQ(heard.collected_text, "i like my cat");
            EXPECT_FALSE(heard.is_correct);
        }
        EXPECT_EQ(global().easy_mode, leniency::medium) << "free speech is no answer that could adapt the leniency";
    }
    EXPECT_EQ(requests_to("getGameData.php stt/get"), 0);
    EXPECT_EQ(requests_to("setSTTLog.php"), 0);
}

TEST_F(Speaking, FreeSpeechIsHeardOnWhileItsLastPieceIsWorkedOut)
{
    stt_close();
    std::vector<std::string> heard;
    std::vector<std::string> pieces{"my dog is big", "he can run"};
    stt_prepare(
        create<Listener>(), 3, {},
        [&](const SpeechResponse& response) {
            if (response.status == SpeechToText) heard.push_back(response.collected_text);
            // As the topic game does: the next piece is listened for as soon as one ends.
            if (response.status == SpeechEnd && !pieces.empty()) {
                drive.speech().say(pieces.front());
                pieces.erase(pieces.begin());
                // Called inside the callback, before the text of the piece that just ended is
                // reported. The order of heard shows that this neither drops nor overtakes it.
                stt_collect("");
            }
        },
        CollectionType::free_text);
    drive.speech().say("i like my cat");
    stt_collect("");
    drive.until([&] { return heard.size() == 3; }, "three pieces");
    EXPECT_THAT(heard, ElementsAre("i like my cat", "my dog is big", "he can run"));
}

TEST_F(Speaking, FreeSpeechKeepsTheGameQuietBetweenItsPiecesUntilItStopsListening)
{
    stt_close();
    std::vector<SpeechStatus> ends;
    stt_prepare(
        create<Listener>(), 3, {},
        [&](const SpeechResponse& response) {
            // Progress statuses are left out, so the size of ends counts finished pieces, whether
            // they brought a text or an error.
            if (response.status >= SpeechError) ends.push_back(response.status);
        },
        CollectionType::free_text);
    // Looped so that it cannot run out during the waits and leave no channel to look at.
    const PlayingSound music = play_sound(snd::music_morning, {.loop = true});
    const auto sounds_paused = [] {
        std::vector<bool> paused;
        for (const auto& [id, channel] : Game::current().mixer.channels) paused.push_back(channel.paused);
        return paused;
    };
    // Each also holds for an empty list, so without a channel the checks below would prove
    // nothing.
    ASSERT_FALSE(sounds_paused().empty());

    // A piece said, then a wait with nothing said, as while she thinks.
    drive.speech().say("i like my cat");
    stt_collect("");
    drive.until([&] { return ends.size() == 1; }, "the piece");
    EXPECT_THAT(sounds_paused(), Each(true)) << "between the pieces";
    stt_collect("");
    drive.until([&] { return ends.size() == 2; }, "the wait for speech to run out");
    EXPECT_THAT(ends, ElementsAre(SpeechToText, SpeechError));
    EXPECT_THAT(sounds_paused(), Each(true)) << "after a piece with nothing said";

    stt_collect("");
    // No frame runs between the stop and the check, so the sounds have to resume within this call.
    stt_stop_collecting();
    EXPECT_THAT(sounds_paused(), Each(false)) << "once the game stops listening";
    EXPECT_TRUE(music.playing());
}

TEST_F(Speaking, AServerWithoutAScoreDoesNotMarkTheChildWrong)
{
    // The first reply reports no find, the second a find without a score. In both cases the
    // device's own judgement has to stand.
    for (const char* reply : {R"({"rtype":62,"bFound":0})", R"({"rtype":62,"bFound":1,"payload_object":{}})"}) {
        server.misbehave("getGameData.php stt/get", {.reply = reply});
        EXPECT_TRUE(answer("cat", "cat").is_correct);
    }
}

TEST_F(Speaking, ALateScoreNeverLandsOnTheNextQuestion)
{
    server.misbehave("getGameData.php stt/get", {.delay = 2s, .times = 1});
    drive.speech().say("cat");
    stt_collect("cat");
    // The second question waits until the first request is out, or there would be no late score to
    // arrive.
    drive.until([this] { return requests_to("getGameData.php stt/get") == 1; }, "the request");
    EXPECT_FALSE(answer("elephant", "dog").is_correct);
    // Eight seconds outlast the delay of two. A stray score would add to the statuses, which
    // answer() emptied when the second question began.
    drive.wait(8s);
    EXPECT_THAT(statuses, ElementsAre(SpeechReady, SpeechStarted, SpeechEnd, SpeechToText));
}

TEST_F(Speaking, ASilentServerOffersAReplayUnlessTheGameWasClosed)
{
    server.misbehave("getGameData.php stt/get", {Mischief::drop});
    // The closed pass runs first, while no earlier pass can have put the message on the screen.
    for (const bool closed : {true, false}) {
        bind();
        drive.speech().say("cat");
        stt_collect("cat");
        drive.wait(2s);
        // Closing falls within the wait for the dropped reply. The seven seconds left are enough
        // for the message, as the open pass shows.
        if (closed) stt_close();
        drive.wait(7s);
        EXPECT_EQ(drive.shows("I could not hear you"), !closed);
    }
}

TEST_F(Speaking, SilenceOrAMissingMicrophoneEndsInAnError)
{
    stt_collect("cat");
    drive.wait(7s);
    // SpeechStarted is missing because nothing was said.
    EXPECT_THAT(statuses, ElementsAre(SpeechReady, SpeechError));
    EXPECT_FALSE(stt_is_collecting());

    drive.speech().has_microphone = false;
    EXPECT_EQ(answer("cat", "cat").status, SpeechError);
    scp_audio_permisions_check();
    EXPECT_FALSE(global().has_record_audio);
    // A computer has no permission to give; a phone is asked for it.
    drive.until_text("This computer has no microphone.");
    destroy_all<p_gui_user_confirm>();
    global().isPC = false;
    scp_audio_permisions_check();
    drive.until_text("Microphone");
    global().isPC = true;
}

TEST_F(Speaking, LeniencyAndHistorySurviveQuitting)
{
    set_easy_mode(leniency::hard);
    // One right and one wrong answer, so that the restored history proves its order as well as its
    // length.
    answer("cat", "cat", 7);
    answer("cat", "dog", 8);
    drive.wait(1s);
    drive.restart();
    reach_town(drive);
    drive.wait(2s);
    EXPECT_EQ(global().easy_mode, leniency::hard);
    EXPECT_THAT(the<_STT>().history.previous_answers, ElementsAre(1, 0));
}

TEST_F(Speaking, TheEarForgetsTheLastLearnersVoiceWhenALearnerSignsIn)
{
    // Compared as a difference, because the fixture's own sign-in may already have been counted.
    const int before = drive.speech().voices_forgotten;
    drive.restart();
    reach_town(drive);
    drive.wait(2s);
    EXPECT_EQ(drive.speech().voices_forgotten, before + 1);
}

// The leniency is kept under one account key: the one it is saved under at a pick is the one read at the next start,
// so quitting without a logout keeps it.
TEST_F(Speaking, ALeniencySavedWithoutALogoutComesBackAtTheNextStart)
{
    // Only the stored record is changed, not global().easy_mode, so the global checked below must
    // have been filled from the record.
    change_current_account([](AccountRecord& record) { record.settings.easy_mode = leniency::easy; });
    drive.restart();
    reach_town(drive);
    drive.wait(2s);
    EXPECT_EQ(global().easy_mode, leniency::easy);
    EXPECT_EQ(current_account().settings.easy_mode, leniency::easy);
}

TEST_F(Speaking, ARecordingIsRecognisedByTheServerOrElseHere)
{
    const Clip word = make_synthesiser()->speak({"window"});
    for (const bool server_hears : {true, false}) {
        if (!server_hears) server.misbehave("getSTTCloud.php", {.reply = R"({"rtype":63,"bDone":0})"});
        // Without this the right verdict of the first pass would end the second wait at once.
        last = {};
        // This path does not go through stt_collect, which is given the expected answer elsewhere,
        // so it is set by hand.
        the<_STT>().expected_string = "window";
        drive.speech().say_aloud(word);
        perform_event<_STT_PC>(_STT_PC::start_recording);
        drive.wait(1.5s);
        the<_STT_PC>().should_sub = true;
        perform_event<_STT_PC>(_STT_PC::stop_recording);
        drive.until([this] { return last.is_correct; }, "a right verdict");
    }
    // The server is asked in both passes; in the second, the device takes over after the reply
    // with bDone 0.
    EXPECT_EQ(requests_to("getSTTCloud.php"), 2);
}

TEST_F(Speaking, TheVoiceIsTheServersOrElseOurOwn)
{
    forceVoice("Hello");
    drive.until([] { return the<_TTS_PC>().b_is_speaking(); }, "the server's clip");
    EXPECT_THAT(said_locally(), IsEmpty());

    // One reply has no clip and the other never comes. Either way the device speaks, with # turned
    // into a space and capitals lowered.
    for (const Mischief& trouble : {Mischief{.reply = R"({"rtype":59,"bFound":0})"}, Mischief{Mischief::drop}}) {
        server.misbehave("getGameData.php tts/get", trouble);
        forceVoice("Good#Morning");
        drive.wait(3s);
        EXPECT_THAT(said_locally(), ElementsAre("good morning"));
    }
}

// The word goes in as sound through say_aloud, not as text through say, so the recogniser has to
// work it out. Expecting carrot while rabbit is said covers the wrong verdict too.
TEST(RealEar, HearsAWordThroughTheMicrophoneOnEitherDevice)
{
    const Clip word = make_synthesiser()->speak({"rabbit"});
    for (const auto device : {LaunchOptions::Profile::pc, LaunchOptions::Profile::phone}) {
        Driver drive({.device = device});
        start_in_town(drive);
        std::vector<SpeechResponse> responses;
        stt_prepare(create<Listener>(), 12, {}, [&](const SpeechResponse& response) { responses.push_back(response); });
        for (const char* expected : {"rabbit", "carrot"}) {
            responses.clear();
            drive.speech().say_aloud(word);
            stt_collect(expected);
            drive.until([&] { return !responses.empty() && responses.back().status >= SpeechError; }, "a verdict");
            // Asserted because the indices below would run past the end of a shorter list.
            ASSERT_EQ(responses.size(), 4u);
            EXPECT_EQ(responses[2].status, SpeechEnd);
            EXPECT_EQ(responses[3].status, SpeechToText);
            // The std::string makes this a comparison of text; two const char* would be compared
            // by address.
            EXPECT_EQ(responses[3].is_correct, expected == std::string("rabbit")) << expected;
        }
        stt_close();
    }
}

TEST(PhoneVoice, HeedsTheReadOptionAndSlowsPlainEnglish)
{
    Driver drive({.device = LaunchOptions::Profile::phone});
    start_in_town(drive);
    global().button_speak = false;
    drive.speech().spoken.clear();
    // fxVoice heeds the option and returns false, while forceVoice below speaks in spite of it.
    // The count of two also shows that this text was not spoken.
    EXPECT_FALSE(fxVoice("unread"));
    for (const char* language : {"en", "es"}) {
        forceVoice("Cat", language);
        drive.step();
    }
    const std::vector<Utterance>& spoken = drive.speech().spoken;
    ASSERT_EQ(spoken.size(), 2);
    EXPECT_EQ(spoken[0].text, "cat");
    EXPECT_LT(spoken[0].rate, 1);
    EXPECT_EQ(spoken[1].rate, 1);
}

} // namespace
} // namespace wb
