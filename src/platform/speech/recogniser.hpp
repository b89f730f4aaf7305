#pragma once

#include "platform/clip.hpp"

#include <memory>
#include <string>
#include <vector>

namespace wb {

/// Turns English speech into text. It takes its time, and may be called from any thread.
class Recogniser {
public:
    virtual ~Recogniser() = default;

    /// Loads the models now rather than while the learner waits for her first verdict.
    virtual void warm_up() = 0;

    /// Forgets what it learnt of the last learner's voice, for another learner speaks now. It does not wait.
    virtual void forget_voice() = 0;

    /// What was plausibly said, the likeliest first; nothing for silence or noise. With a hint the speech is heard
    /// as that text or as everyday words; without one, as anything. Speech heard as its hint teaches it the voice.
    virtual std::vector<std::string> recognise(const Clip& speech, const std::string& hint) = 0;

    /// The words that the game may hear now, besides each hint: the other words of its round, which sound the most
    /// like it. An ear that judges a hint against its rivals takes them among those.
    virtual void hear_among(std::vector<std::string> /*words*/) {}
};

/// The words of a text as a recogniser hears them: in lower case, with anything but letters and apostrophes between.
std::vector<std::string> spoken_words(std::string text);

/// How many sounds must change, come or go to turn the one into the other, each a word's sounds as the dictionary
/// writes them.
std::size_t phone_distance(const std::vector<std::string>& one, const std::vector<std::string>& other);

/// The recogniser's dictionary: a line for each way of saying a word, "word(2)" for the second.
std::string speech_dictionary_path();

/// The folder of the recogniser's acoustic model.
std::string acoustic_model_path();

/// PocketSphinx, which also tells a voice from silence, a cough, a hum or noise.
class SphinxRecogniser : public Recogniser {
public:
    /// Whether the recording, at the speech rate, holds a voice that moves from sound to sound as speech does.
    virtual bool hears_speech(const Clip& speech) = 0;
};

/// PocketSphinx. `everyday_words`, separated by white space, are what a hint must win against.
std::unique_ptr<SphinxRecogniser> make_recogniser(const std::string& everyday_words);

} // namespace wb
