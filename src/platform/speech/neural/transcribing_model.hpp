#pragma once

#include "platform/speech/neural/hearing.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace wb {

/// A network that writes down what it hears, a piece of a word at a time: an encoder over the sound's spectrum, and a
/// decoder that gives the probability of each next piece after those before it, as the hub publishes it (a
/// config.json, a vocab.json, a merges.txt and the weights in model.safetensors). It is asked how likely each text
/// is, never to write: the encoder hears the speech and a little silence, not the half minute it was trained on, and
/// what it would write by itself of so little repeats itself.
class TranscribingModel : public SpeechNetwork {
public:
    /// Nothing when the folder does not hold such a model.
    static std::unique_ptr<TranscribingModel> load(const std::filesystem::path& folder);

    /// The pieces a text is written in, as the decoder sees it after the speech begins; nothing when one is not in
    /// the vocabulary.
    virtual std::optional<std::vector<int>> pieces(const std::string& text) const = 0;

    /// The spectrum the encoder hears: 80 bands, row by row, for each 10 ms of the samples and a little silence
    /// after them.
    virtual std::vector<std::vector<float>> spectrum(std::span<const float> samples) const = 0;
};

} // namespace wb
