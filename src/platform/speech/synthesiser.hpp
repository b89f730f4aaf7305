#pragma once

#include "platform/clip.hpp"

#include <memory>

namespace wb {

struct Utterance {
    std::string text;
    std::string language = "en"; ///< "en", "en-gb", "hi-IN" and the like.
    std::string voice;           ///< One of the English voices; "" for the first.
    double rate = 1;
    double pitch = 1;
    double volume = 1;
};

/// Turns text into speech. It takes its time, and may be called from any thread.
class Synthesiser {
public:
    virtual ~Synthesiser() = default;

    virtual std::vector<std::string> voices() const = 0;

    /// Empty when the language cannot be spoken.
    virtual Clip speak(const Utterance& utterance) = 0;
};

/// Flite for English, eSpeak NG for the other languages.
std::unique_ptr<Synthesiser> make_synthesiser();

/// How a word that no dictionary lists is likely said, in the recogniser's phones.
std::string guess_phones(const std::string& word);

} // namespace wb
