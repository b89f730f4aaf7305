#include "speech/hearing/speech_to_text.hpp"

#include "drive/driver.hpp"
#include "drive/virtual_speech.hpp"
#include "platform/speech/signal.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace wb {
namespace {

using testing::ElementsAre;

/// Hears a clip as its length in samples, and tells a waiting test each time it is asked.
class MeasuringEar : public Recogniser {
public:
    void warm_up() override {}
    void forget_voice() override {}

    std::vector<std::string> recognise(const Clip& speech, const std::string&) override
    {
        const std::scoped_lock lock(mutex);
        lengths.push_back(speech.samples.size());
        asked.notify_all();
        return {std::to_string(speech.samples.size())};
    }

    /// The lengths heard once it has been asked that often, or as they are after a while.
    std::vector<std::size_t> heard_after(std::size_t times)
    {
        std::unique_lock lock(mutex);
        asked.wait_for(lock, std::chrono::seconds(10), [&] { return lengths.size() >= times; });
        return lengths;
    }

private:
    std::mutex mutex;
    std::condition_variable asked;
    std::vector<std::size_t> lengths;
};

/// A loud tone, and the hush of a room, by turns: the first of each pair of seconds is a tone, the second the hush.
/// A second of hush comes before them, for the room to be told from the speech.
Clip tones_and_pauses(std::initializer_list<std::pair<double, double>> spans)
{
    Clip clip{{}, speech_rate};
    const auto hush = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * speech_rate); ++i)
            clip.samples.push_back(static_cast<std::int16_t>(i * 7919 % 101 - 50));
    };
    hush(1);
    for (const auto& [tone, pause] : spans) {
        for (int i = 0; i < static_cast<int>(tone * speech_rate); ++i)
            clip.samples.push_back(static_cast<std::int16_t>(8000 * std::sin(i / 5.0)));
        hush(pause);
    }
    return clip;
}

/// An answer heard as a game hears it, the ear on a thread of its own. The microphone gives a fifth of a second of
/// silence before what is said.
class HearingAnAnswer : public testing::Test {
protected:
    HearingAnAnswer()
    {
        drive.game();
        listening.SpeechToText_Start("cat", "");
    }

    /// A frame of the game, in which the answer is listened to once.
    void frame()
    {
        drive.step();
        if (const std::optional<SpeechToText::Report> report = listening.poll()) {
            statuses.push_back(report->status);
            if (report->status == SpeechStatus::SpeechToText) verdicts.push_back(report->text);
        }
    }

    void frames_until_verdict()
    {
        for (int frame_count = 0; frame_count < 300 && verdicts.empty(); ++frame_count) {
            frame();
            if (verdicts.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::shared_ptr<MeasuringEar> ear = std::make_shared<MeasuringEar>();
    Driver drive{{.equip = [ear = ear](Platform& platform) {
        platform.speech = std::make_shared<SpeechServices>(
            SpeechServices{platform.speech->synthesiser, ear, platform.speech->microphones, Pace::background});
    }}};
    SpeechToText listening;
    std::vector<SpeechStatus> statuses;
    std::vector<std::string> verdicts;
};

TEST_F(HearingAnAnswer, ItsVerdictIsWorkedOutInThePauseThatEndsIt)
{
    // Half a second of speech ends at 1.7 s. The pause that ends a word is 0.6 s, and the speech is whole once the
    // fifth of a second kept after it has been heard.
    drive.speech().say_aloud(tones_and_pauses({{0.5, 1}}));
    for (int i = 0; i < 63; ++i) frame(); // 2.1 s.
    ASSERT_THAT(statuses, ElementsAre(SpeechStatus::SpeechReady, SpeechStatus::SpeechStarted))
        << "the pause is not over yet";
    const std::vector<std::size_t> foreseen = ear->heard_after(1);
    ASSERT_EQ(foreseen.size(), 1u) << "the speech is not recognised until the pause is over";

    frames_until_verdict();
    EXPECT_THAT(statuses, ElementsAre(SpeechStatus::SpeechReady, SpeechStatus::SpeechStarted, SpeechStatus::SpeechEnd,
                                      SpeechStatus::SpeechToText));
    EXPECT_THAT(verdicts, ElementsAre(std::to_string(foreseen.front())));
    EXPECT_EQ(ear->heard_after(1), foreseen) << "the speech foreseen is heard again";
}

TEST_F(HearingAnAnswer, WhatSheSaysAfterAShortPauseIsHeardWithWhatCameBefore)
{
    // A tone from 1.2 s to 1.6 s, a pause that does not end the answer, and another tone from 1.95 s to 2.35 s.
    drive.speech().say_aloud(tones_and_pauses({{0.4, 0.35}, {0.4, 1}}));
    for (int i = 0; i < 57; ++i) frame(); // 1.9 s.
    const std::size_t first_part = ear->heard_after(1).at(0);

    frames_until_verdict();
    const std::vector<std::size_t> heard = ear->heard_after(2);
    ASSERT_EQ(heard.size(), 2u) << "only the first part, and then the whole, are heard";
    EXPECT_GT(heard[1], first_part + speech_rate / 2);
    EXPECT_THAT(statuses, ElementsAre(SpeechStatus::SpeechReady, SpeechStatus::SpeechStarted, SpeechStatus::SpeechEnd,
                                      SpeechStatus::SpeechToText));
    EXPECT_THAT(verdicts, ElementsAre(std::to_string(heard[1])));
}

TEST_F(HearingAnAnswer, AnAnswerStoppedWhileSheSpeaksAgainIsHeardToTheEnd)
{
    drive.speech().say_aloud(tones_and_pauses({{0.4, 0.35}, {1, 1}}));
    for (int i = 0; i < 57; ++i) frame(); // 1.9 s.
    const std::size_t first_part = ear->heard_after(1).at(0);
    for (int i = 0; i < 9; ++i) frame(); // 2.2 s, in the second tone.
    listening.SpeechToText_Stop();

    frames_until_verdict();
    const std::vector<std::size_t> heard = ear->heard_after(2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_GT(heard[1], first_part);
    EXPECT_THAT(verdicts, ElementsAre(std::to_string(heard[1])));
}

} // namespace
} // namespace wb
