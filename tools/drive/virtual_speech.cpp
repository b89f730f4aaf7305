/*
 * Stands in for voice, microphone and recogniser. A scripted text is queued as a hum whose peak is
 * its key in `scripted_texts`; the game records it through a Take, and `recognise` finds the text
 * again by the peak of what it is given. A recording with no such peak goes to a real recogniser,
 * made when first needed or chosen by `listen_with`. Since recognising runs beside the game, the
 * table of texts has a lock.
 */
#include "drive/virtual_speech.hpp"

#include "drive/driver.hpp"
#include "platform/files.hpp"
#include "platform/speech/neural/ear_model.hpp"
#include "platform/speech/neural/judging_recogniser.hpp"
#include "platform/speech/signal.hpp"
#include "runtime/services.hpp"
#include "runtime/time.hpp"

#include <cmath>
#include <cstdlib>
#include <span>

namespace wb {
namespace {

constexpr std::size_t samples_per_frame = speech_rate / frame_rate;
constexpr std::size_t breath_before_speaking = speech_rate / 5;
constexpr std::size_t samples_per_character = speech_rate / 15;

// Each scripted text is hummed at a loudness of its own, so that the recogniser knows which text a recording holds
// however many are still being worked out.
constexpr int distinct_hums = 1000;

// The loudness runs from 6000 to 13992 in steps of 8, which fits 16 bits and keeps the peaks apart
// after rounding. Tag 1000 sounds like tag 0 again, and its text then takes the place of the older
// one.
std::vector<std::int16_t> hum(int tag)
{
    const double loudness = 6000 + 8 * (tag % distinct_hums);
    std::vector<std::int16_t> samples(speech_rate * 3 / 10);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(loudness * std::sin(static_cast<double>(i) / 12));
    return samples;
}

// Silence around a hum leaves its peak as it was, which is why a recording made by Take can still
// be matched.
std::int16_t peak(std::span<const std::int16_t> samples)
{
    std::int16_t loudest = 0;
    for (const std::int16_t sample : samples) loudest = std::max<std::int16_t>(loudest, std::abs(sample));
    return loudest;
}

} // namespace

/// Delivers a frame's worth at a time: silence, with the next item in it as soon as there is one.
class VirtualSpeech::Take : public Recording {
public:
    explicit Take(VirtualSpeech& room) : room(room) {}

    std::vector<std::int16_t> read() override
    {
        // Looked at on each read until there is an item, so words queued after the microphone was
        // opened are heard too. Later items wait for the next recording.
        if (!has_item && !room.queue.empty()) {
            has_item = true;
            left.assign(breath_before_speaking, 0);
            std::ranges::copy(room.queue.front().samples, std::back_inserter(left));
            room.queue.pop_front();
        }
        // Fills up with zeros, so a read returns a full frame even when the item has run out.
        left.resize(std::max(left.size(), samples_per_frame));
        std::vector<std::int16_t> samples(left.begin(), left.begin() + samples_per_frame);
        left.erase(left.begin(), left.begin() + samples_per_frame);
        return samples;
    }

private:
    VirtualSpeech& room;
    bool has_item = false;
    std::deque<std::int16_t> left;
};

void VirtualSpeech::listen_with(const std::string& ear)
{
    const std::string everyday_words = files().read_shipped("speech/everyday_words.txt").value_or("");
    if (ear == no_ear_model) {
        real_recogniser = make_recogniser(everyday_words);
        real_recogniser->hear_among(round_words);
        return;
    }
    auto model = std::make_shared<EarModel>(ModelHub::from_environment());
    model->choose(ear);
    model->prepare();
    // Waits a second at a time, and gives up as soon as the model is unavailable.
    while (model->status().state != EarModel::State::ready)
        if (model->status().state == EarModel::State::unavailable || model->model(std::chrono::seconds(1))) break;
    // Thrown before `real_recogniser` is replaced, so after a failure the former one stays in use.
    if (!model->model(std::chrono::milliseconds(0)))
        throw DriveError("the speech model " + model->status().model + " can't be had");
    real_recogniser = make_judging_recogniser(model, make_recogniser(everyday_words), everyday_words);
    real_recogniser->hear_among(round_words);
}

void VirtualSpeech::say(std::string text)
{
    std::vector<std::int16_t> samples = hum(next_tag++);
    const std::lock_guard lock(texts_lock);
    // Keyed by the peak of the finished samples, not the loudness asked for, as rounding makes the
    // two differ.
    scripted_texts[peak(samples)] = text;
    queue.push_back({std::move(samples), std::move(text)});
}

void VirtualSpeech::say_aloud(const Clip& recording)
{
    // Brought to the rate at which Take cuts its frames; otherwise it would play too fast or too
    // slow.
    queue.push_back({resampled(recording, speech_rate).samples});
}

Clip VirtualSpeech::speak(const Utterance& utterance)
{
    spoken.push_back(utterance);
    // Silence that lasts as long as speech might, at 15 bytes of text a second: 30 bytes take
    // about two seconds.
    return {std::vector<std::int16_t>(utterance.text.size() * samples_per_character), speech_rate};
}

void VirtualSpeech::forget_voice()
{
    ++voices_forgotten;
    if (real_recogniser) real_recogniser->forget_voice();
}

std::vector<std::string> VirtualSpeech::recognise(const Clip& speech, const std::string& hint)
{
    {
        // Held for the lookup alone, so that slow work in the real recogniser does not block
        // `say`. An empty scripted text counts as nothing heard.
        const std::lock_guard lock(texts_lock);
        if (const auto text = scripted_texts.find(peak(speech.samples)); text != scripted_texts.end())
            return text->second.empty() ? std::vector<std::string>() : std::vector{text->second};
    }
    if (!real_recogniser) {
        real_recogniser = make_recogniser(files().read_shipped("speech/everyday_words.txt").value_or(""));
        real_recogniser->hear_among(round_words);
    }
    return real_recogniser->recognise(speech, hint);
}

void VirtualSpeech::hear_among(std::vector<std::string> words)
{
    // Kept as well as passed on, because the real recogniser may be made or replaced later and
    // must then be told.
    round_words = words;
    if (real_recogniser) real_recogniser->hear_among(std::move(words));
}

std::vector<std::string> VirtualSpeech::names() const
{
    return std::vector<std::string>(has_microphone ? 1 : 0, "Virtual microphone");
}

std::unique_ptr<Recording> VirtualSpeech::record(const std::string&)
{
    return has_microphone ? std::make_unique<Take>(*this) : nullptr;
}

} // namespace wb
