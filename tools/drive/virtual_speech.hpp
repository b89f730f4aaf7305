#pragma once

#include "platform/speech/services.hpp"

#include <map>
#include <mutex>

namespace wb {

/// The speech services under the driver. The voice only notes what it is given. The microphone hears what a script has
/// queued, one item each time it is opened: a hum that is "recognised" as a scripted text, or a real recording, which
/// goes to the real recogniser.
class VirtualSpeech : public Synthesiser, public Recogniser, public Microphones {
public:
    std::vector<Utterance> spoken;
    bool has_microphone = true;
    int voices_forgotten = 0; ///< How often the game told the recogniser that another learner speaks now.

    /// Which real recogniser hears the recordings: PocketSphinx, as until this is called, or the neural ear with the
    /// model of that name or folder (`default_ear_model` for ""), found in the hub's cache or fetched. Returns once
    /// the model is ready; throws when it can't be had.
    void listen_with(const std::string& ear);

    void say(std::string text);
    void say_aloud(const Clip& recording);

    std::vector<std::string> voices() const override { return {"First", "Second"}; }
    Clip speak(const Utterance& utterance) override;

    void warm_up() override {}
    void forget_voice() override;
    std::vector<std::string> recognise(const Clip& speech, const std::string& hint) override;
    void hear_among(std::vector<std::string> words) override;

    std::vector<std::string> names() const override;
    std::unique_ptr<Recording> record(const std::string& name) override;
    /// As a script's `say`: the voice is the room's own.
    void hear_next(const std::string& words, Synthesiser&) override { say(words); }

private:
    class Take;

    struct Item {
        std::vector<std::int16_t> samples;
        std::optional<std::string> text;
    };

    std::deque<Item> queue;
    int next_tag = 0;
    std::mutex texts_lock;                              ///< Recognising is done off the game's thread.
    std::map<std::int16_t, std::string> scripted_texts; ///< By the loudness of their hums.
    std::shared_ptr<Recogniser> real_recogniser;
    std::vector<std::string> round_words; ///< What the game last said its round holds, for the real recogniser.
};

} // namespace wb
