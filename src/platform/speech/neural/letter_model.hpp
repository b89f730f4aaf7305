#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wb {

/// What a letter model makes of a stretch of speech: for every 20 ms, the log-probability of each of its tokens.
struct LetterScores {
    std::size_t tokens = 0;    ///< A row's length.
    std::vector<float> values; ///< Row by row.

    std::size_t frames() const { return tokens == 0 ? 0 : values.size() / tokens; }
    std::span<const float> frame(std::size_t i) const { return {values.data() + i * tokens, tokens}; }
};

/// A network that hears letters in speech: seven convolutions over the samples, then a transformer, trained with
/// connectionist temporal classification, as the hub publishes it (a config.json, a vocab.json and the weights in
/// model.safetensors). Each call may take a tenth of a second per second of speech; one at a time.
class LetterModel {
public:
    /// Nothing when the folder does not hold such a model.
    static std::unique_ptr<LetterModel> load(const std::filesystem::path& folder);
    virtual ~LetterModel() = default;

    /// The samples at 16 kHz.
    virtual LetterScores hear(std::span<const float> samples) = 0;

    /// Each token's text: a letter, an apostrophe, the word separator, or a special token in angle brackets.
    virtual const std::vector<std::string>& vocabulary() const = 0;
    virtual int blank() const = 0;
    virtual int word_separator() const = 0;
};

} // namespace wb
