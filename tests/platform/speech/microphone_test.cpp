/*
 * Checks that words queued with hear_next come out of the next recording once, after a short
 * quiet, whether or not the machine has a microphone. The synthesiser speaks the word once for the
 * test to measure and is handed to the microphones to say it again, so the two are compared by
 * length and loudness, not sample by sample.
 */
#include "platform/speech/microphone.hpp"
#include "platform/speech/signal.hpp"
#include "platform/speech/synthesiser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>
#include <thread>

namespace wb {
namespace {

// A fifth of a second, counted in samples at the recogniser's rate.
constexpr std::size_t breath = speech_rate / 5;

double rms(std::span<const std::int16_t> samples)
{
    double sum = 0;
    for (const std::int16_t sample : samples) sum += 1.0 * sample * sample;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

/// Reads the recording until it has given that many samples, or a few seconds have passed.
std::vector<std::int16_t> read_at_least(Recording& recording, std::size_t wanted)
{
    std::vector<std::int16_t> heard;
    // The limit keeps a silent recording from hanging the test. It can return fewer samples than
    // wanted, so the caller must check the size.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (heard.size() < wanted && std::chrono::steady_clock::now() < limit) {
        const std::vector<std::int16_t> part = recording.read();
        heard.insert(heard.end(), part.begin(), part.end());
        if (part.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return heard;
}

TEST(Microphone, WordsSaidBesideItAreHeardOnceInPlaceOfTheRoomWithOrWithoutADevice)
{
    const auto voice = make_synthesiser();
    // Resampled so that its length can be used to count samples in the recording.
    const Clip words = resampled(voice->speak({.text = "apple"}), speech_rate);
    ASSERT_GT(words.samples.size(), breath);
    const auto microphones = make_microphones();
    microphones->hear_next("apple", *voice);
    const auto recording = microphones->record("");
    ASSERT_TRUE(recording) << "words that wait open a recording even where no device records";
    const std::vector<std::int16_t> heard = read_at_least(*recording, breath + 2 * words.samples.size());
    // The spans below reach to the end of the second stretch, so they stay inside heard only once
    // this holds.
    ASSERT_GE(heard.size(), breath + 2 * words.samples.size());
    EXPECT_TRUE(std::all_of(heard.begin(), heard.begin() + breath, [](std::int16_t sample) { return sample == 0; }))
        << "a breath of quiet before them, for the listening to hear where they begin";
    // The voice varies a little from one saying to the next, so the words are known by their loudness.
    const auto said = heard.begin() + breath;
    // The second stretch is as long as the words themselves: a repeat would be about as loud as
    // the first, far above the tenth allowed.
    const auto after = said + static_cast<std::ptrdiff_t>(words.samples.size());
    const double loudness = rms({&*said, words.samples.size()});
    EXPECT_NEAR(loudness, rms(words.samples), rms(words.samples) / 4);
    EXPECT_LT(rms({&*after, words.samples.size()}), loudness / 10) << "said once, heard once";
}

} // namespace
} // namespace wb
