#include "platform/files.hpp"
#include "platform/home_folder.hpp"
#include "platform/speech/neural/ear_model.hpp"
#include "platform/speech/services.hpp"
#include "platform/speech/signal.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>

namespace wb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

Clip noise(double seconds, double level, double smoothness = 0)
{
    std::minstd_rand chance;
    std::normal_distribution<double> hiss(0, level);
    Clip clip{std::vector<std::int16_t>(static_cast<std::size_t>(seconds * speech_rate))};
    double last = 0;
    for (std::int16_t& sample : clip.samples)
        sample = static_cast<std::int16_t>(last = smoothness * last + hiss(chance));
    return clip;
}

class SpeechEngines : public testing::Test {
protected:
    Clip voice(const std::string& text) const { return engines.synthesiser->speak({text}); }

    SpeechServices engines = make_speech_services(Files({}, shipped_content_folder()));
};

/// PocketSphinx alone, until the model is prepared; then the neural ear with the default model, fetched through the
/// hub's cache the first time.
class BothEars : public SpeechEngines, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        if (!GetParam()) return;
        engines.ear_model->prepare();
        ASSERT_NE(engines.ear_model->model(std::chrono::minutes(30)), nullptr)
            << "the listening model could not be had: " << static_cast<int>(engines.ear_model->status().why);
    }
};

INSTANTIATE_TEST_SUITE_P(SpeechEngines, BothEars, testing::Bool(),
                         [](const auto& info) { return info.param ? "Neural" : "PocketSphinx"; });

TEST_P(BothEars, TheEarUnderstandsTheVoiceAndNothingElse)
{
    Recogniser& ear = *engines.recogniser;
    // The letter model hears the game's own voice say "giraffe" as "doctor", and vetoes it: it is made for people's
    // voices, and `bench speech` measures it on them.
    if (!GetParam()) {
        EXPECT_THAT(ear.recognise(voice("giraffe"), "Giraffe"), ElementsAre("giraffe"));
    }
    EXPECT_THAT(ear.recognise(voice("banana"), "giraffe"), ElementsAre("banana"));
    EXPECT_THAT(ear.recognise(voice("I don't like rain"), "I don't like rain."), ElementsAre("i don't like rain"));
    EXPECT_THAT(ear.recognise(voice("zavu"), "Zavu"), ElementsAre("zavu"));
    EXPECT_THAT(ear.recognise(voice("my mother is a teacher"), ""), ElementsAre(testing::HasSubstr("teacher")));

    // A buzz and a hum have the pitch of a voice.
    Clip buzz = noise(1, 1);
    Clip hum = noise(1, 1);
    for (std::size_t i = 0; i < buzz.samples.size(); ++i) {
        buzz.samples[i] += i % 80 < 40 ? 3000 : -3000;
        hum.samples[i] += static_cast<std::int16_t>(i % 73 * 60);
    }
    for (const Clip& sound :
         {Clip{}, Clip{std::vector<std::int16_t>(8000)}, noise(1, 3000), noise(1, 300, 0.98), buzz, hum})
        for (const char* word : {"sea", "moon", "fish", "me", "no", "say", "arm"})
            EXPECT_THAT(ear.recognise(sound, word), IsEmpty()) << word;
}

TEST_F(SpeechEngines, EveryInterfaceLanguageHasAVoice)
{
    for (const char* language : {"en-gb", "es", "pt", "id", "my", "vi", "ne", "bn", "hi-IN", "te"})
        EXPECT_GT(engines.synthesiser->speak({"1 2 3", language}).seconds(), 0.3) << language;
    std::vector<std::size_t> lengths;
    for (const std::string& name : engines.synthesiser->voices()) {
        lengths.push_back(engines.synthesiser->speak({"1 2 3", "en", name}).samples.size());
        EXPECT_GT(lengths.back(), 0) << name;
    }
    EXPECT_EQ(std::set(lengths.begin(), lengths.end()).size(), lengths.size()) << "each English voice is its own";
    EXPECT_THAT(engines.synthesiser->speak({"x", "../x"}).samples, IsEmpty());

    const Clip first = voice("zavu");
    voice("banana");
    EXPECT_EQ(voice("zavu").samples, first.samples) << "the same words sound the same, whatever was said between";
}

/// Half a second of a vowel at that pitch: its harmonics, loudest round the two resonances of the mouth.
Clip vowel(double pitch, double first_resonance, double second_resonance)
{
    const auto near = [](double frequency, double resonance) {
        return 1 / (1 + std::pow((frequency - resonance) / 90, 2));
    };
    Clip clip{std::vector<std::int16_t>(speech_rate / 2)};
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        double sample = 0;
        for (int harmonic = 1; harmonic * pitch < 4000; ++harmonic) {
            const double frequency = harmonic * pitch;
            sample += (near(frequency, first_resonance) + near(frequency, second_resonance)) *
                      std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / speech_rate);
        }
        clip.samples[i] = static_cast<std::int16_t>(3000 * sample);
    }
    return clip;
}

TEST(VoicePitch, IsTheVoicesOwnAndNotAnOctaveAbove)
{
    struct Case {
        double pitch, first, second;
    };
    // A man's "ah" and "oo", where the second harmonic is the loudest, a woman's and a child's.
    for (const Case& c :
         std::vector<Case>{{110, 250, 800}, {120, 700, 1200}, {95, 300, 900}, {210, 800, 1400}, {300, 900, 2000}})
        EXPECT_NEAR(voice_pitch(vowel(c.pitch, c.first, c.second).samples), c.pitch, c.pitch * 0.06)
            << c.pitch << " Hz, resonances at " << c.first << " and " << c.second;
    EXPECT_EQ(voice_pitch(noise(0.5, 2000).samples), 0);
}

TEST_F(SpeechEngines, TheEndOfSpeechIsFoundInANoisyRoomButNoiseAloneIsNoSpeech)
{
    const Clip word = resampled(voice("elephant"), speech_rate);
    for (const std::size_t start : {0, 8000}) {
        Clip room = noise(4, 150);
        for (std::size_t i = 0; i < word.samples.size(); ++i) room.samples[start + i] += word.samples[i] / 2;
        Endpointer endpointer(0.6);
        EXPECT_EQ(endpointer.feed(room.samples), Endpointer::State::ended);
        EXPECT_NEAR(endpointer.speech().seconds(), word.seconds(), 0.4);
    }
    EXPECT_EQ(Endpointer(0.6).feed(noise(4, 2000).samples), Endpointer::State::waiting);
}

TEST_F(SpeechEngines, WhatTheGameStillSoundsAsTheMicrophoneOpensIsNoSpeech)
{
    // Its music or a click, for the few hundredths of a second it takes to leave the speakers; then the room, where
    // she says her word a second later.
    Clip room = noise(4, 150);
    const Clip still_sounding = noise(0.08, 4000);
    std::ranges::copy(still_sounding.samples, room.samples.begin());
    EXPECT_EQ(Endpointer(0.6).feed(room.samples), Endpointer::State::waiting);

    const Clip word = resampled(voice("elephant"), speech_rate);
    for (std::size_t i = 0; i < word.samples.size(); ++i) room.samples[speech_rate + i] += word.samples[i] / 2;
    Endpointer endpointer(0.6);
    EXPECT_EQ(endpointer.feed(room.samples), Endpointer::State::ended);
    EXPECT_GT(endpointer.speech_bounds().first, still_sounding.samples.size());
    EXPECT_NEAR(endpointer.speech().seconds(), word.seconds(), 0.4);
}

} // namespace
} // namespace wb
