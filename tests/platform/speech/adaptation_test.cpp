/*
 * Checks that a voice's offset is learned from frames together with the phones they say,
 * subtracted again by apply and dropped by forget. The frames are synthetic, so no recording is
 * needed, though the acoustic model itself has to load. The frame generator repeats itself
 * exactly, so two adaptations can be compared by the one shift that sets their input apart.
 */
#include "platform/speech/adaptation.hpp"
#include "platform/speech/recogniser.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace wb {
namespace {

const std::vector<std::string> cat{"K", "AE", "T"};

/// A second of frames that wander as speech does, each moved by the same amount in one band.
std::vector<Cepstrum> wandering_frames(std::size_t band = 0, float by = 0)
{
    // Default seeded, so each call wanders along the same path, and a test can ask again for an
    // unchanged copy.
    std::minstd_rand chance;
    std::normal_distribution<float> step(0, 1.5F);
    std::vector<Cepstrum> frames(100);
    Cepstrum now{};
    for (Cepstrum& frame : frames) {
        for (float& value : now) value = 0.7F * value + step(chance);
        frame = now;
        // The shift goes on the copy and not on now: fed back through the 0.7, a shift of 2 would
        // grow towards 2 / 0.3, about 6.7.
        frame[band] += by;
    }
    return frames;
}

double size_of(const Cepstrum& offset)
{
    double square = 0;
    for (const float value : offset) square += value * value;
    return std::sqrt(square);
}

TEST(VoiceAdaptation, FollowsAVoiceThatIsMovedAndForgetsIt)
{
    VoiceAdaptation plain;
    ASSERT_TRUE(plain.load(acoustic_model_path()));
    plain.learn(wandering_frames(), cat);
    VoiceAdaptation moved;
    ASSERT_TRUE(moved.load(acoustic_model_path()));
    moved.learn(wandering_frames(2, 2), cat);

    // Most of the move is found in its band, and little of it elsewhere.
    for (std::size_t band = 0; band < 13; ++band)
        if (band == 2)
            EXPECT_GT(moved.offset()[band] - plain.offset()[band], 1) << band;
        else
            EXPECT_LT(std::abs(moved.offset()[band] - plain.offset()[band]), 0.5) << band;

    std::vector<Cepstrum> frames = wandering_frames();
    plain.apply(frames);
    EXPECT_FLOAT_EQ(frames[10][2], wandering_frames()[10][2] - plain.offset()[2]);

    plain.forget();
    EXPECT_EQ(size_of(plain.offset()), 0);
    std::vector<Cepstrum> untouched = wandering_frames();
    plain.apply(untouched);
    EXPECT_EQ(untouched, wandering_frames());
}

TEST(VoiceAdaptation, LearnsNothingWithoutAModelOrFromPhonesItDoesNotKnow)
{
    VoiceAdaptation without;
    EXPECT_FALSE(without.load(std::filesystem::path(acoustic_model_path()) / "no such folder"));
    without.learn(wandering_frames(), cat);
    EXPECT_EQ(size_of(without.offset()), 0);

    VoiceAdaptation with;
    ASSERT_TRUE(with.load(acoustic_model_path()));
    // One unknown phone among known ones is enough for nothing to be learned. The three calls
    // share one check, as an offset left by any of them would show in it.
    with.learn(wandering_frames(), {"K", "Q", "T"});
    with.learn(std::vector<Cepstrum>(4), cat); // Too short to say three phones.
    with.learn({}, cat);
    EXPECT_EQ(size_of(with.offset()), 0);
}

} // namespace
} // namespace wb
