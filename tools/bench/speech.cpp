#include "bench/bench.hpp"

#include "core/globals.hpp"
#include "core/text.hpp"
#include "drive/driver.hpp"
#include "drive/virtual_speech.hpp"
#include "platform/files.hpp"
#include "platform/speech/neural/ear_model.hpp"
#include "platform/speech/recogniser.hpp"
#include "platform/speech/signal.hpp"
#include "speech/hearing/leniency.hpp"
#include "speech/listening.hpp"
#include "speech/round_words.hpp"

#include <fmt/core.h>

#include <limits>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <sstream>

namespace wb::bench {
namespace {

struct Sample {
    std::string file; ///< Within the folder that was named.
    std::string word;
    std::string group; ///< The folder it lies in: one category.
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
    const std::set<std::filesystem::path> paths(std::filesystem::recursive_directory_iterator(folder), {});
    for (const auto& path : paths) {
        if (path.extension() != ".wav") continue;
        const std::string name = path.filename();
        const std::optional<Clip> sound = decode_clip(read_file(path).value_or(""));
        if (!sound) throw std::runtime_error(path.string() + " is no sound file");
        samples.push_back({std::filesystem::relative(path, folder),
                           replace_all(name.substr(0, name.find('.')), "_", " "),
                           std::filesystem::relative(path.parent_path(), folder), *sound});
    }
    return samples;
}

/// The recogniser's dictionary: each word's first way of being said.
std::map<std::string, std::vector<std::string>> read_pronunciations()
{
    std::map<std::string, std::vector<std::string>> phones;
    std::istringstream lines(read_file(speech_dictionary_path()).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream parts(line);
        std::string word;
        parts >> word;
        if (word.find('(') != std::string::npos || phones.contains(word)) continue;
        phones[word] = {std::istream_iterator<std::string>(parts), {}};
    }
    return phones;
}

std::vector<std::string> phones_of(const std::string& text)
{
    static const auto dictionary = read_pronunciations();
    std::vector<std::string> phones;
    std::istringstream words(to_lower(text));
    for (std::string word; words >> word;)
        if (const auto found = dictionary.find(word); found != dictionary.end())
            std::ranges::copy(found->second, std::back_inserter(phones));
    return phones;
}

/// The close rival of a sample: of the other words of its category, the one that sounds most like it.
std::string rival_of(const std::vector<Sample>& samples, const Sample& sample)
{
    const auto phones = phones_of(sample.word);
    std::string best;
    std::size_t nearest = std::numeric_limits<std::size_t>::max();
    for (const Sample& other : samples) {
        if (other.group != sample.group || other.word == sample.word) continue;
        if (const std::size_t distance = phone_distance(phones, phones_of(other.word)); distance < nearest)
            nearest = distance, best = other.word;
    }
    return best.empty() ? (sample.word == "window" ? "garden" : "window") : best;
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

/// Plays the sound into the game's microphone, as a game listens for the expected words among the words of its round.
/// A verdict that is `timed` is heard as in a window, in real time with the ear on a thread of its own, and its latency
/// is from the detected end of speech to the frame that the verdict reaches the game in. The others are heard on the
/// driver's clock, the work done when the verdict is asked for.
Verdict judge(Driver& drive, const Clip& sound, const std::string& expected, const std::vector<std::string>& round = {},
              bool timed = false)
{
    using Clock = std::chrono::steady_clock;
    std::optional<Verdict> verdict;
    std::optional<Clock::time_point> speech_ended;
    stt_prepare(create_instance_only_one<_STT>(), 0, {}, [&](const SpeechResponse& response) {
        if (response.status == SpeechStatus::SpeechEnd) speech_ended = Clock::now();
        if (response.status != SpeechStatus::SpeechToText && response.status != SpeechStatus::SpeechError) return;
        const Seconds latency = speech_ended ? Seconds(Clock::now() - *speech_ended) : 0s;
        verdict = {response.is_correct, response.collected_text, latency.count() * 1000};
    });
    stt_hear_among(round);
    drive.hear_in_real_time(timed);
    drive.speech().say_aloud(sound);
    stt_collect(expected);
    drive.until([&] { return verdict.has_value(); }, "a verdict", 60s);
    drive.hear_in_real_time(false);
    stt_close();
    return *verdict;
}

/// The folder is the round: a game tells the ear the words it shows.
std::vector<std::string> round_of(const std::vector<Sample>& samples, const Sample& one)
{
    std::vector<std::string> round;
    for (const Sample& sample : samples)
        if (sample.group == one.group) round.push_back(sample.word);
    return round;
}

struct Tally {
    int accepted = 0;
    int false_accepts = 0;
    std::vector<double> latencies;
};

/// The recogniser as she first speaks to it, or after it has heard her say the other words of the folder: it learns her
/// voice from those it hears as what was expected, as it does in the game.
void judge_all(Driver& drive, const std::vector<Sample>& samples, bool adapted, Tally& tally)
{
    const auto hear_her_before = [&](std::size_t judged) {
        drive.speech().forget_voice();
        if (!adapted) return;
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (i != judged && samples[i].group == samples[judged].group)
                judge(drive, samples[i].sound, samples[i].word, round_of(samples, samples[i]));
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::string other = rival_of(samples, samples[i]);
        const std::vector<std::string> round = round_of(samples, samples[i]);
        hear_her_before(i);
        const Verdict right = judge(drive, samples[i].sound, samples[i].word, round, true);
        hear_her_before(i);
        const Verdict wrong = judge(drive, samples[i].sound, other, round, true);
        const char* when = adapted ? "adapted" : "first";
        if (!right.accepted) fmt::print("{} {}: refused, heard \"{}\"\n", when, samples[i].file, right.heard);
        if (wrong.accepted) fmt::print("{} {}: taken for \"{}\"\n", when, samples[i].file, other);
        tally.accepted += right.accepted;
        tally.false_accepts += wrong.accepted;
        tally.latencies.insert(tally.latencies.end(), {right.latency_ms, wrong.latency_ms});
    }
}

/// Every recording judged by one recogniser, then silence and noise.
void judge_with(Driver& drive, const std::string& ear, const std::vector<Sample>& samples)
{
    drive.speech().listen_with(ear);
    fmt::print("== {}\n", ear == no_ear_model ? ear : "the neural ear, " + (ear.empty() ? default_ear_model : ear));
    judge(drive, make_synthesiser()->speak({"hello"}), "hello"); // A minigame loads the recogniser while it opens.

    // The neural ear learns no voice: what it has heard before changes nothing.
    const bool learns = ear == no_ear_model;
    Tally first;
    Tally adapted;
    judge_all(drive, samples, false, first);
    if (learns) judge_all(drive, samples, true, adapted);

    // Each against a handful of the words, for one that sounds like noise, once the voice of the first folder is known.
    drive.speech().forget_voice();
    for (const Sample& sample : samples)
        if (sample.group == samples.front().group) judge(drive, sample.sound, sample.word, round_of(samples, sample));
    int noise_accepts = 0;
    int noise_trials = 0;
    const std::size_t stride = std::max<std::size_t>(1, samples.size() / 8);
    for (const Clip& noise : not_speech())
        for (std::size_t i = 0; i < samples.size(); i += stride, ++noise_trials)
            if (const Verdict verdict = judge(drive, noise, samples[i].word, round_of(samples, samples[i]));
                verdict.accepted) {
                fmt::print("noise {}: taken for \"{}\"\n", noise_trials / ((samples.size() + stride - 1) / stride),
                           samples[i].word);
                ++noise_accepts;
            }
    fmt::print("silence and noise accepted {}/{}\n", noise_accepts, noise_trials);
    const auto share = [&](int count) { return 100.0 * count / static_cast<double>(samples.size()); };
    const auto report = [&](const char* when, const Tally& tally) {
        fmt::print(
            "{0}: accepted {1}/{3} ({4:.1f} %) false {2}/{3} ({5:.1f} %) latency_ms median {6:.0f} worst {7:.0f}\n",
            when, tally.accepted, tally.false_accepts, samples.size(), share(tally.accepted),
            share(tally.false_accepts), median(tally.latencies), std::ranges::max(tally.latencies));
    };
    report("a new voice", first);
    if (learns) report("after the other words of her folder", adapted);
}

int run(Arguments arguments)
{
    std::vector<std::string> ears{no_ear_model, "facebook/wav2vec2-base-960h", "openai/whisper-tiny"};
    if (arguments.size() == 3 && arguments[0] == "--ear") {
        ears = {arguments[1] == "neural" ? "" : arguments[1]};
        arguments = arguments.subspan(2);
    }
    if (arguments.size() != 1) throw std::runtime_error("name one folder of recordings");
    const std::vector<Sample> samples = read_samples(arguments.front());
    if (samples.empty()) throw std::runtime_error("the folder holds no .wav file");
    Driver drive({.room_start = [] { global().easy_mode = leniency::hard; }});
    for (const std::string& ear : ears) judge_with(drive, ear, samples);
    return 0;
}

const Command
    speech("speech",
           "[--ear pocketsphinx|neural|MODEL] DIR    by each recogniser in turn (PocketSphinx, then with each kind of "
           "network), or by the one named: recordings named "
           "WORD.wav or WORD.ANYTHING.wav, a folder for each category; each is also "
           "judged against the word of its folder that sounds most like it; first by a recogniser that has never heard "
           "the voice, then by one that has heard her say every other word of the folder and learnt from "
           "those it heard right",
           run);

} // namespace
} // namespace wb::bench
