#include "platform/speech/recogniser.hpp"

#include "platform/log.hpp"
#include "platform/speech/adaptation.hpp"
#include "platform/speech/signal.hpp"
#include "platform/speech/synthesiser.hpp"

#include <pocketsphinx.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/err.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <mutex>
#include <numeric>
#include <random>
#include <sstream>
#include <utility>

namespace wb {
namespace {

constexpr const char* acoustic_model = POCKETSPHINX_MODELS "/en-us/en-us";
static_assert(std::is_same_v<mfcc_t, float>, "the cepstra are floats");
constexpr const char* dictionary = POCKETSPHINX_MODELS "/en-us/cmudict-en-us.dict";
constexpr const char* general_model = POCKETSPHINX_MODELS "/en-us/en-us.lm.bin";

constexpr std::size_t longest_hint = 30; // Words.

// How much better an everyday word must fit the sound to be heard instead of the expected one, in powers of ten. More
// is kinder: more right answers pass, and more wrong ones. An accent costs a little in every moment, so the lead grows
// with the time; and a rival with more sounds fits anything better, so it pays for them.
constexpr double lead_per_second = 30;
constexpr double lead_per_extra_phone = 4;
constexpr double longest_word_seconds = 1.5;

/// A word's sounds, as the dictionary writes them apart by spaces.
std::vector<std::string> sounds_of(const std::string& phones)
{
    std::istringstream words(phones);
    return {std::istream_iterator<std::string>(words), {}};
}

/// Marks a second way of saying a word.
constexpr char variant_mark = '_';

constexpr double highest_adult_pitch = 220;
constexpr double hertz_to_double_a_voice = 500;
constexpr double most_slowing = 0.25;

// A voice moves from sound to sound, while a hum, a buzz or a whistle keeps one colour. Over 50 ms the cepstrum of
// the loud part of a word moves by 12 or more, and that of a steady tone by less than 0.1.
constexpr int change_frames = 5;
constexpr double least_change = 3;
constexpr double loud_within = 10; // Of the loudest frame, in the units of band 0.

constexpr double working_peak = 16000;
constexpr double hiss_level = 10;
constexpr int margin_samples = speech_rate / 20;
constexpr double frames_the_usual_average_is_worth = 300;

/// The phones as they are said where an "r" sounds only before a vowel, as in England and in many classrooms.
std::string without_r(const std::string& phones)
{
    std::istringstream stream(phones);
    const std::vector<std::string> each{std::istream_iterator<std::string>(stream), {}};
    std::string soft;
    for (std::size_t i = 0; i < each.size(); ++i) {
        const bool before_vowel = i + 1 < each.size() && each[i + 1].find_first_of("AEIOU") == 0;
        const bool is_silent = (each[i] == "R" || each[i] == "ER") && !before_vowel;
        const bool only_lengthens = each[i] == "R" && (soft.ends_with("AA") || soft.ends_with("AO"));
        if (!is_silent || !only_lengthens) soft += (soft.empty() ? "" : " ") + (is_silent ? "AH" : each[i]);
    }
    return soft;
}

/// The model was trained on adults. Slowing a high voice down gives it an adult's longer throat.
Clip as_an_adult(Clip speech, double pitch)
{
    const double stretch = 1 + std::clamp((pitch - highest_adult_pitch) / hertz_to_double_a_voice, 0.0, most_slowing);
    speech = resampled(speech, static_cast<int>(speech_rate * stretch));
    speech.rate = speech_rate;
    return speech;
}

/// Brings the speech to one loudness over a faint hiss: the model has never heard perfect silence.
void condition(std::vector<std::int16_t>& samples)
{
    samples.insert(samples.begin(), margin_samples, 0);
    samples.insert(samples.end(), margin_samples, 0);
    int peak = 1;
    for (const int sample : samples) peak = std::max(peak, std::abs(sample));
    std::minstd_rand chance;
    std::normal_distribution<double> hiss(0, hiss_level);
    for (std::int16_t& sample : samples)
        sample = static_cast<std::int16_t>(sample * working_peak / peak + hiss(chance));
}

/// The average spectrum of a long recording is the colour of its microphone, and is subtracted. That of one short word
/// is mostly the word itself, so the shorter the speech, the more the model's usual average stands in for it.
void take_out_the_microphone(std::span<Cepstrum> frames)
{
    constexpr double usual[] = {41.0, -5.29, -0.12, 5.09, 2.48, -4.07, -1.37, -1.78, -5.08, -2.05, -6.45, -1.42, 1.17};
    for (std::size_t band = 0; band < std::size(usual); ++band) {
        const double trust = band == 0 ? 0 : frames_the_usual_average_is_worth; // Band 0 is loudness.
        double sum = trust * usual[band];
        for (const Cepstrum& frame : frames) sum += frame[band];
        const double average = sum / (trust + static_cast<double>(frames.size()));
        for (Cepstrum& frame : frames) frame[band] -= static_cast<float>(average);
    }
}

/// Whether the loud frames change as those of a voice do.
bool changes_like_speech(std::span<const Cepstrum> frames)
{
    float loudest = 0;
    for (const Cepstrum& frame : frames) loudest = std::max(loudest, frame[0]);
    std::vector<double> changes;
    for (std::size_t i = 0; i + change_frames < frames.size(); ++i) {
        if (frames[i][0] < loudest - loud_within) continue;
        double square = 0;
        for (int band = 1; band < 13; ++band) square += std::pow(frames[i][band] - frames[i + change_frames][band], 2);
        changes.push_back(std::sqrt(square));
    }
    if (changes.empty()) return false;
    std::ranges::nth_element(changes, changes.begin() + changes.size() / 2);
    return changes[changes.size() / 2] >= least_change;
}

class Sphinx : public SphinxRecogniser {
public:
    explicit Sphinx(const std::string& everyday_words) : rivals(spoken_words(everyday_words)) {}

    void warm_up() override
    {
        const std::scoped_lock lock(in_use);
        load();
    }

    void forget_voice() override { voice_changed = true; }

    std::vector<std::string> recognise(const Clip& recording, const std::string& hint) override
    {
        const std::optional<Clip> speech = as_heard(recording);
        if (!speech) return {};

        const std::scoped_lock lock(in_use);
        if (voice_changed.exchange(false)) voice.forget();
        const std::vector<std::string> expected = spoken_words(hint);
        const bool hinted = !expected.empty() && expected.size() <= longest_hint;
        if (!load() || !(hinted ? listen_for(expected, speech->seconds()) : listen_for_anything())) return {};
        const std::optional<std::vector<Cepstrum>> frames = decode(speech->samples);
        if (!frames) return {};

        // The scorer takes the best of all alternatives, so a runner-up would only let wrong answers pass.
        const char* heard = ps_get_hyp(decoder.get(), nullptr);
        if (!heard || !*heard) return {};
        std::string text = heard;
        if (hinted) learn_from(*frames, text, expected);
        std::erase(text, variant_mark);
        return {text};
    }

    bool hears_speech(const Clip& recording) override
    {
        const std::optional<Clip> speech = as_heard(recording);
        if (!speech) return false;
        const std::scoped_lock lock(in_use);
        return load() && changes_like_speech(cepstra_of(speech->samples));
    }

private:
    bool load()
    {
        if (decoder) return true;
        err_set_logfp(nullptr);
        // The beams are wide, for children and accents. The eight likeliest densities of a frame judge as well as
        // sixteen, in half the time.
        cmd_ln_t* settings =
            cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic_model, "-dict", dictionary, "-remove_silence", "no",
                        "-bestpath", "no", "-beam", "1e-150", "-pbeam", "1e-150", "-wbeam", "1e-120", "-maxhmmpf", "-1",
                        "-topn", "8", "-silprob", "0.1", nullptr);
        decoder.reset(ps_init(settings));
        cmd_ln_free_r(settings);
        if (!decoder) write_log(LogLevel::warning, "The speech recogniser's model could not be loaded");
        if (decoder && !voice.load(acoustic_model))
            write_log(LogLevel::warning, "The speech recogniser cannot learn a voice: its model is of another kind");
        return decoder != nullptr;
    }

    /// The recording as the model hears best: at the speech rate, as an adult's voice, at one loudness. Nothing for
    /// one in which nothing sounds like a voice.
    static std::optional<Clip> as_heard(const Clip& recording)
    {
        Clip speech = resampled(recording, speech_rate);
        const double pitch = voice_pitch(speech.samples);
        if (pitch == 0) return std::nullopt;
        speech = as_an_adult(std::move(speech), pitch);
        condition(speech.samples);
        return speech;
    }

    std::vector<Cepstrum> cepstra_of(const std::vector<std::int16_t>& samples)
    {
        ps_start_stream(decoder.get());
        mfcc_t** cepstra = nullptr;
        int32 count = 0;
        fe_process_utt(ps_get_fe(decoder.get()), samples.data(), samples.size(), &cepstra, &count);
        std::vector<Cepstrum> frames(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < frames.size(); ++i) std::copy_n(cepstra[i], frames[i].size(), frames[i].begin());
        fe_free_2d(cepstra);
        return frames;
    }

    /// The frames as they were heard, before the learner's voice was taken out of them; nothing, and no word heard,
    /// for a sound that is no speech.
    std::optional<std::vector<Cepstrum>> decode(const std::vector<std::int16_t>& samples)
    {
        std::vector<Cepstrum> frames = cepstra_of(samples);
        const auto count = static_cast<int32>(frames.size());
        if (!changes_like_speech(frames)) return std::nullopt;

        take_out_the_microphone(frames);
        std::vector<Cepstrum> as_her_usual = frames;
        voice.apply(as_her_usual);
        std::vector<mfcc_t*> rows;
        for (Cepstrum& frame : as_her_usual) rows.push_back(frame.data());
        ps_get_feat(decoder.get())->cmn = CMN_NONE;
        ps_start_utt(decoder.get());
        ps_process_cep(decoder.get(), rows.data(), count, FALSE, TRUE);
        ps_end_utt(decoder.get());
        return frames;
    }

    /// Speech heard as just what was expected teaches the recogniser how she speaks.
    void learn_from(std::span<const Cepstrum> frames, const std::string& heard,
                    const std::vector<std::string>& expected)
    {
        std::istringstream tokens(heard);
        std::vector<std::string> said{std::istream_iterator<std::string>(tokens), {}};
        std::vector<std::string> phones;
        for (std::string& word : said) {
            std::istringstream each(phones_of(word));
            std::copy(std::istream_iterator<std::string>(each), {}, std::back_inserter(phones));
            std::erase(word, variant_mark);
        }
        if (said == expected) voice.learn(frames, phones);
    }

    /// "" for a word that the dictionary lacks.
    std::string phones_of(const std::string& word) const
    {
        const std::unique_ptr<char, decltype(&ckd_free)> phones(ps_lookup_word(decoder.get(), word.c_str()), ckd_free);
        return phones ? phones.get() : "";
    }

    /// The dictionary's entries for the word, which are added as needed; none when it cannot be pronounced.
    std::vector<std::string> ways_to_say(const std::string& word)
    {
        const auto teach = [this](const std::string& entry, const std::string& phones) {
            return !phones_of(entry).empty() ||
                   (!phones.empty() && ps_add_word(decoder.get(), entry.c_str(), phones.c_str(), FALSE) >= 0);
        };
        if (phones_of(word).empty() && !teach(word, guess_phones(word))) return {};
        const std::string soft = without_r(phones_of(word));
        if (soft == phones_of(word) || !teach(word + variant_mark, soft)) return {word};
        return {word, word + variant_mark};
    }

    /// A grammar with a place for each expected word, which an everyday word or nothing may take at a price. In a
    /// sentence only the everyday words that sound much like a word stand in for it: with every everyday word at every
    /// place, a sentence of nine words took the decoder 4 to 14 s, longer than a game waits for its verdict.
    bool listen_for(const std::vector<std::string>& expected, double seconds)
    {
        const auto count = static_cast<int>(expected.size());
        logmath_t* logs = ps_get_logmath(decoder.get());
        const std::unique_ptr<fsg_model_t, decltype(&fsg_model_free)> grammar(
            fsg_model_init("hint", logs, 1, count + 1), fsg_model_free);
        grammar->start_state = 0;
        grammar->final_state = count;
        const auto behind_by = [logs](double lead) { return logmath_log10_to_log(logs, -lead); };
        const auto allow = [&](int place, const std::string& word, double lead) {
            fsg_model_trans_add(grammar.get(), place, place + 1, behind_by(lead),
                                fsg_model_word_add(grammar.get(), word.c_str()));
        };

        const double lead = lead_per_second * std::min(seconds / count, longest_word_seconds);
        for (int place = 0; place < count; ++place) {
            const std::vector<std::string> ways = ways_to_say(expected[place]);
            if (ways.empty()) return false;
            for (const std::string& way : ways) allow(place, way, 0);
            const auto length = std::ranges::count(phones_of(ways.front()), ' ');
            for (const std::string& rival : rivals) {
                const std::string phones = phones_of(rival);
                const double extra = std::max(0.0, static_cast<double>(std::ranges::count(phones, ' ') - length));
                if (rival == ways.front() || phones.empty()) continue;
                if (count > 1 && phone_distance(sounds_of(phones), sounds_of(phones_of(ways.front()))) >
                                     static_cast<std::size_t>(length + 1) / 3 + 1)
                    continue;
                allow(place, rival, lead + lead_per_extra_phone * extra);
            }
            fsg_model_null_trans_add(grammar.get(), place, place + 1, behind_by(lead));
        }
        glist_free(fsg_model_null_trans_closure(grammar.get(), nullptr));
        ps_unset_search(decoder.get(), "hint");
        return ps_set_fsg(decoder.get(), "hint", grammar.get()) == 0 && ps_set_search(decoder.get(), "hint") == 0;
    }

    bool listen_for_anything()
    {
        if (!ps_get_lm(decoder.get(), "general") && ps_set_lm_file(decoder.get(), "general", general_model) != 0)
            return false;
        return ps_set_search(decoder.get(), "general") == 0;
    }

    std::vector<std::string> rivals;
    VoiceAdaptation voice;
    std::atomic<bool> voice_changed = false; ///< Without waiting for a recognition to finish.
    std::mutex in_use;
    std::unique_ptr<ps_decoder_t, decltype(&ps_free)> decoder{nullptr, ps_free};
};

} // namespace

std::size_t phone_distance(const std::vector<std::string>& one, const std::vector<std::string>& other)
{
    std::vector<std::size_t> row(other.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= one.size(); ++i) {
        std::size_t diagonal = std::exchange(row[0], i);
        for (std::size_t j = 1; j <= other.size(); ++j)
            diagonal =
                std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1, diagonal + (one[i - 1] != other[j - 1])}));
    }
    return row.back();
}

std::vector<std::string> spoken_words(std::string text)
{
    for (char& c : text)
        c = std::isalpha(static_cast<unsigned char>(c)) || c == '\'' ? static_cast<char>(std::tolower(c)) : ' ';
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

std::string speech_dictionary_path()
{
    return dictionary;
}

std::string acoustic_model_path()
{
    return acoustic_model;
}

std::unique_ptr<SphinxRecogniser> make_recogniser(const std::string& everyday_words)
{
    return std::make_unique<Sphinx>(everyday_words);
}

} // namespace wb
