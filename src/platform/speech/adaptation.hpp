#pragma once

#include <array>
#include <deque>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace wb {

/// A cepstrum of one frame of speech, loudness first.
using Cepstrum = std::array<float, 13>;

/// Learns how one voice differs from those the acoustic model was trained on. Each word she was heard to say right is
/// lined up with the model's sounds for its phones, and the average offset of her frames from the model's likeliest
/// densities is subtracted from what she says next. A child's throat and a classroom's microphone both move the whole
/// spectrum, and so every sound, the same way.
class VoiceAdaptation {
public:
    /// Reads the model's densities and the names of its phones; false when they cannot be read, and then it changes
    /// nothing.
    bool load(const std::filesystem::path& model);

    /// Learns from speech that was said as the phones, in the model's names, from the silence before to the one after.
    void learn(std::span<const Cepstrum> speech, const std::vector<std::string>& phones);

    /// Takes her usual offset out of the frames.
    void apply(std::span<Cepstrum> speech) const;

    /// Another learner speaks now.
    void forget();

    /// How far her voice is from the model's, band by band, in the cepstrum's units.
    const Cepstrum& offset() const { return shift; }

private:
    struct Evidence {
        Cepstrum weighted_offsets{};
        Cepstrum weights{};
    };

    /// The three streams' log likelihoods of each phone's densities for each frame.
    std::vector<std::vector<double>> likelihoods(std::span<const std::array<float, 39>> features,
                                                 const std::vector<int>& phones) const;
    /// Of each of a phone's densities in one stream of a frame.
    void density_logs(const float* frame, int phone, int stream, std::span<double> logs) const;
    std::size_t index(int phone, int stream, int density) const
    {
        return ((static_cast<std::size_t>(phone) * 3 + stream) * densities + density) * 13;
    }
    void add(std::span<const std::array<float, 39>> features, std::span<const int> phone_of_frame);
    void estimate();

    int densities = 0; ///< Of each phone in each stream.
    int silence = -1;
    std::vector<std::string> phone_names;
    std::vector<float> means;     ///< By phone, stream, density and band.
    std::vector<float> variances; ///< As the means.
    std::vector<double> scales;   ///< The logarithm of each density's height at its mean.
    std::deque<Evidence> recent;  ///< Of the last words, the newest last.
    Cepstrum shift{};
};

} // namespace wb
