#include "bench/bench.hpp"

#include "core/globals.hpp"
#include "drive/driver.hpp"
#include "drive/virtual_speech.hpp"
#include "platform/files.hpp"
#include "platform/speech/signal.hpp"
#include "speech/hearing/leniency.hpp"
#include "speech/listening.hpp"

#include <fmt/core.h>

#include <random>
#include <set>

namespace wb::bench {
namespace {

struct Sample {
    std::string file;
    std::string word;
    Clip sound;
};

struct Verdict {
    bool accepted = false;
    std::string heard;
    double latency_ms = 0;
};

std::vector<Sample> read_samples(const std::filesystem::path& folder)
{
    std::vector<Sample> samples;
    for (const auto& path : std::set<std::filesystem::path>(std::filesystem::directory_iterator(folder), {})) {
        if (path.extension() != ".wav") continue;
        const std::string file = path.filename();
        const std::optional<Clip> sound = decode_clip(read_file(path).value_or(""));
        if (!sound) throw std::runtime_error(file + " is no sound file");
        samples.push_back({file, file.substr(0, file.find('.')), *sound});
    }
    return samples;
}

/// The word of the sample half the folder away, or the next one that differs.
std::string another_word(const std::vector<Sample>& samples, std::size_t index)
{
    for (std::size_t step = 0; step < samples.size(); ++step) {
        const std::string& word = samples[(index + samples.size() / 2 + step) % samples.size()].word;
        if (word != samples[index].word) return word;
    }
    return samples[index].word == "window" ? "garden" : "window";
}

/// What a microphone hears when nobody speaks, a second each: dead silence, a quiet room, loud hiss, a rumble, a buzz.
std::vector<Clip> not_speech()
{
    std::minstd_rand chance;
    const auto sound = [&](double level, double smoothness, std::size_t buzz) {
        // A spread of nothing is no distribution; dead silence draws from the smallest one instead.
        std::normal_distribution<double> hiss(0, std::max(level, 1e-9));
        Clip clip{std::vector<std::int16_t>(speech_rate)};
        double last = 0;
        for (std::size_t i = 0; i < clip.samples.size(); ++i)
            clip.samples[i] =
                static_cast<std::int16_t>((last = smoothness * last + hiss(chance)) + (buzz == 0             ? 0
                                                                                       : i % buzz < buzz / 2 ? 3000
                                                                                                             : -3000));
        return clip;
    };
    return {sound(0, 0, 0), sound(30, 0, 0), sound(3000, 0, 0), sound(300, 0.98, 0), sound(1, 0, 80)};
}

/// Plays the sound into the game's microphone. The latency is the work from the detected end of speech to the verdict,
/// plus the one frame that the verdict may have to wait for.
Verdict judge(Driver& drive, const Clip& sound, const std::string& expected)
{
    using Clock = std::chrono::steady_clock;
    std::optional<Verdict> verdict;
    std::optional<Clock::time_point> speech_ended;
    stt_prepare(create_instance_only_one<_STT>(), 0, {}, [&](const SpeechResponse& response) {
        if (response.status == SpeechStatus::SpeechEnd) speech_ended = Clock::now();
        if (response.status != SpeechStatus::SpeechToText && response.status != SpeechStatus::SpeechError) return;
        const Seconds latency = speech_ended ? Seconds(Clock::now() - *speech_ended) + Frames{1} : 0s;
        verdict = {response.is_correct, response.collected_text, latency.count() * 1000};
    });
    drive.speech().say_aloud(sound);
    stt_collect(expected);
    drive.until([&] { return verdict.has_value(); }, "a verdict", 60s);
    stt_close();
    return *verdict;
}

int run(Arguments arguments)
{
    if (arguments.size() != 1) throw std::runtime_error("name one folder of recordings");
    const std::vector<Sample> samples = read_samples(arguments.front());
    if (samples.empty()) throw std::runtime_error("the folder holds no .wav file");
    Driver drive({.room_start = [] { global().easy_mode = leniency::hard; }});
    judge(drive, make_synthesiser()->speak({"hello"}), "hello"); // A minigame loads the recogniser while it opens.

    int accepted = 0;
    int false_accepts = 0;
    double worst_latency = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::string other = another_word(samples, i);
        const Verdict right = judge(drive, samples[i].sound, samples[i].word);
        const Verdict wrong = judge(drive, samples[i].sound, other);
        if (!right.accepted) fmt::print("{}: refused, heard \"{}\"\n", samples[i].file, right.heard);
        if (wrong.accepted) fmt::print("{}: taken for \"{}\"\n", samples[i].file, other);
        accepted += right.accepted;
        false_accepts += wrong.accepted;
        worst_latency = std::max({worst_latency, right.latency_ms, wrong.latency_ms});
    }
    // Each against a handful of the words, for one that sounds like noise.
    int noise_accepts = 0;
    int noise_trials = 0;
    const std::size_t stride = std::max<std::size_t>(1, samples.size() / 8);
    for (const Clip& noise : not_speech())
        for (std::size_t i = 0; i < samples.size(); i += stride, ++noise_trials)
            if (const Verdict verdict = judge(drive, noise, samples[i].word); verdict.accepted) {
                fmt::print("noise {}: taken for \"{}\"\n", noise_trials / ((samples.size() + stride - 1) / stride),
                           samples[i].word);
                ++noise_accepts;
            }
    fmt::print("silence and noise accepted {}/{}\n", noise_accepts, noise_trials);
    fmt::print("accepted {0}/{2} false {1}/{2} latency_ms {3:.0f}\n", accepted, false_accepts, samples.size(),
               worst_latency);
    return 0;
}

const Command speech("speech", "DIR    recordings named WORD.wav or WORD.ANYTHING.wav; the latency is the worst", run);

} // namespace
} // namespace wb::bench
