/*
 * Records 16-bit mono speech through OpenAL, and can put synthesised words in place of what the
 * room sounds like. The microphones and the recordings they make share one locked queue: hear_next
 * adds speech at its end, and whichever recording first runs out of words on a read takes the next
 * from its front. That recording then lays the words over the room's samples, read by read, until
 * they are used up.
 */
#include "platform/speech/microphone.hpp"

#include "platform/speech/signal.hpp"
#include "platform/speech/synthesiser.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>

namespace wb {
namespace {

constexpr int buffered_samples = 2 * speech_rate;
// A fifth of a second of silence, put before each utterance.
constexpr std::size_t breath_before_words = speech_rate / 5;
constexpr std::size_t samples_without_a_room = speech_rate / 30; ///< A frame's worth, where no device records.

/// Words that the microphone is to hear, in the order they were said.
struct WordsToHear {
    std::mutex lock;
    std::deque<std::vector<std::int16_t>> queue;

    // Moves the oldest words out under the lock, so that one recording alone gets them; it doesn't
    // wait when there are none.
    std::optional<std::vector<std::int16_t>> take()
    {
        const std::lock_guard held(lock);
        if (queue.empty()) return std::nullopt;
        auto words = std::move(queue.front());
        queue.pop_front();
        return words;
    }

    bool waiting()
    {
        const std::lock_guard held(lock);
        return !queue.empty();
    }
};

/// A recording that hears the words said beside it in place of the room while they last, then the room again.
class RecordingWithWords : public Recording {
public:
    RecordingWithWords(std::unique_ptr<Recording> room, std::shared_ptr<WordsToHear> words)
        : room(std::move(room)), words(std::move(words))
    {
    }

    std::vector<std::int16_t> read() override
    {
        std::vector<std::int16_t> heard = room ? room->read() : std::vector<std::int16_t>(samples_without_a_room);
        // The next words are taken only when the last are used up, so two utterances never
        // overlap.
        if (left.empty()) {
            if (auto next = words->take()) {
                left.assign(breath_before_words, 0);
                left.insert(left.end(), next->begin(), next->end());
            }
        }
        // No more is replaced than the room gave, so the words keep the device's pace: with 5000
        // samples left and 512 heard, 512 are laid over and 4488 wait. Beyond the last word the
        // room's own samples stay.
        const std::size_t said = std::min(left.size(), heard.size());
        std::copy_n(left.begin(), said, heard.begin());
        left.erase(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(said));
        return heard;
    }

private:
    std::unique_ptr<Recording> room; ///< Null where no device records.
    std::shared_ptr<WordsToHear> words;
    std::deque<std::int16_t> left;
};

class OpenAlRecording : public Recording {
public:
    // Takes ownership of an opened device, which must not be null, and starts it at once.
    explicit OpenAlRecording(ALCdevice* opened) : device(opened, alcCaptureCloseDevice) { alcCaptureStart(opened); }

    std::vector<std::int16_t> read() override
    {
        ALCint count = 0;
        // Only the samples already captured are asked for, as OpenAL refuses a request for more.
        alcGetIntegerv(device.get(), ALC_CAPTURE_SAMPLES, 1, &count);
        std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
        if (count > 0) alcCaptureSamples(device.get(), samples.data(), count);
        return samples;
    }

private:
    std::unique_ptr<ALCdevice, decltype(&alcCaptureCloseDevice)> device;
};

class OpenAlMicrophones : public Microphones {
public:
    std::vector<std::string> names() const override
    {
        std::vector<std::string> found;
        // One name follows another, and an empty one ends the list.
        for (const char* name = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER); name && *name;) {
            const std::string_view text = name;
            if (!text.starts_with("Monitor of ")) found.emplace_back(text); // Those record the speakers.
            // The size leaves out the terminator, so one more reaches the next name or the empty
            // one that ends the loop.
            name += text.size() + 1;
        }
        // ALSA lists a default device even where there is no card.
        if (found.size() == 1 && !open("")) found.clear();
        return found;
    }

    std::unique_ptr<Recording> record(const std::string& name) override
    {
        auto device = open(name);
        std::unique_ptr<Recording> room;
        if (device) room = std::make_unique<OpenAlRecording>(device.release());
        // Without a device a recording is still made when words wait to be heard; it has silence
        // for a room.
        if (!room && !words->waiting()) return nullptr;
        return std::make_unique<RecordingWithWords>(std::move(room), words);
    }

    void hear_next(const std::string& said, Synthesiser& voice) override
    {
        Clip speech = resampled(voice.speak({.text = said}), speech_rate);
        // Empty speech is not queued, or a recording would be made for it and hear only the
        // silence before it.
        if (speech.samples.empty()) return;
        // Locked only now, so that no reader waits while the voice speaks.
        const std::lock_guard held(words->lock);
        words->queue.push_back(std::move(speech.samples));
    }

private:
    // Shared, so that a recording may outlive the microphones.
    std::shared_ptr<WordsToHear> words = std::make_shared<WordsToHear>();

    static std::unique_ptr<ALCdevice, decltype(&alcCaptureCloseDevice)> open(const std::string& name)
    {
        // OpenAL takes a null name for the default device.
        return {alcCaptureOpenDevice(name.empty() ? nullptr : name.c_str(), speech_rate, AL_FORMAT_MONO16,
                                     buffered_samples),
                alcCaptureCloseDevice};
    }
};

} // namespace

std::unique_ptr<Microphones> make_microphones()
{
    return std::make_unique<OpenAlMicrophones>();
}

} // namespace wb
