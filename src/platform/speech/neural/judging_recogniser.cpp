/*
 * Puts one recording to two listeners, PocketSphinx and a letter network, and settles their
 * answers when a hint says which words to expect. A hint that is empty or too long, or a network
 * that isn't ready in time, leaves PocketSphinx to answer alone. Otherwise the sound is resampled,
 * checked for speech and judged by both at once, and `verdict_of_both` weighs the results. The
 * mutex `in_use` covers what the judging shares between threads: the dictionary, the round's other
 * words and the network's hearing.
 */
#include "platform/speech/neural/judging_recogniser.hpp"

#include "platform/files.hpp"
#include "platform/speech/neural/ear_model.hpp"
#include "platform/speech/neural/judge.hpp"
#include "platform/speech/signal.hpp"

#include <algorithm>
#include <cmath>
#include <future>
#include <mutex>

namespace wb {
namespace {

constexpr std::size_t longest_hint = 30; // Words.

/// How long a verdict waits for a model still loading before PocketSphinx judges instead.
constexpr std::chrono::seconds wait_for_model{3};

// The silence round the speech is trimmed before the model hears it: what is quieter than the loudest 10 ms by more
// than this, beyond a tenth of a second from the speech.
constexpr double quiet_decibels = 40;
// Samples in 10 ms: at a rate of 16000 a slice would be 160 samples.
constexpr std::size_t slice = speech_rate / 100;
constexpr std::size_t slices_kept_round = 10;

std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// Measures the energy of whole slices only; a shorter tail isn't measured, though it is kept when
// the speech ends near it. A clip of pure zeros has no slice above the floor and comes back whole.
std::vector<float> trimmed_to_speech(const Clip& clip)
{
    std::vector<double> energies;
    double loudest = 0;
    for (std::size_t at = 0; at + slice <= clip.samples.size(); at += slice) {
        double energy = 0;
        for (std::size_t i = at; i < at + slice; ++i) energy += static_cast<double>(clip.samples[i]) * clip.samples[i];
        loudest = std::max(loudest, energy);
        energies.push_back(energy);
    }
    // Energies are squares of amplitudes, so 40 dB is a factor of 10 to the 4th: the floor is a
    // ten-thousandth of the loudest slice.
    const double floor = loudest * std::pow(10, -quiet_decibels / 10);
    const auto loud = [&](double energy) { return energy > floor; };
    const auto first = std::ranges::find_if(energies, loud);
    const auto last = std::ranges::find_if(energies.rbegin(), energies.rend(), loud);
    std::size_t begin = 0, end = clip.samples.size();
    if (first != energies.end()) {
        const auto first_slice = static_cast<std::size_t>(first - energies.begin());
        // A reverse iterator counts from the back: with 50 slices and the last loud one at index
        // 30, `rend - last` is 31, so the index is 30 and the end falls after slice 40, ten slices
        // on.
        const auto last_slice = static_cast<std::size_t>(energies.rend() - last) - 1;
        begin = first_slice > slices_kept_round ? (first_slice - slices_kept_round) * slice : 0;
        end = std::min(end, (last_slice + 1 + slices_kept_round) * slice);
    }
    std::vector<float> samples;
    samples.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) samples.push_back(static_cast<float>(clip.samples[i]) / 32768);
    return samples;
}

class JudgingRecogniser : public Recogniser {
public:
    JudgingRecogniser(std::shared_ptr<EarModel> model, std::shared_ptr<SphinxRecogniser> sphinx,
                      const std::string& everyday_words)
        : model(std::move(model)), sphinx(std::move(sphinx)), everyday(spoken_words(everyday_words))
    {
    }

    // Loads all that a first verdict would otherwise wait for, the dictionary under the same lock
    // that the judging takes.
    void warm_up() override
    {
        model->prepare();
        sphinx->warm_up();
        const std::scoped_lock lock(in_use);
        dictionary();
    }

    void forget_voice() override { sphinx->forget_voice(); }

    void hear_among(std::vector<std::string> words) override
    {
        // Only what comes to a single spoken word is kept, since these stand in for a single
        // expected word. The list is made before the lock is taken, so a judgement under way
        // delays only the final move.
        std::vector<std::string> spoken;
        for (const std::string& word : words)
            if (const std::vector<std::string> said = spoken_words(word); said.size() == 1)
                spoken.push_back(said.front());
        const std::scoped_lock lock(in_use);
        among = std::move(spoken);
    }

    std::vector<std::string> recognise(const Clip& recording, const std::string& hint) override
    {
        // Free speech is heard by PocketSphinx alone, whose words come from a model of the language; the letters the
        // model hears by themselves are often no words.
        const std::vector<std::string> expected = spoken_words(hint);
        if (expected.empty() || expected.size() > longest_hint) return sphinx->recognise(recording, hint);
        const std::shared_ptr<SpeechNetwork> network = model->model(wait_for_model);
        if (!network) return sphinx->recognise(recording, hint);
        const Clip speech = resampled(recording, speech_rate);
        // Asked before the network listens, because a judge that only compares fits would find
        // some fit for a cough too.
        if (!sphinx->hears_speech(speech)) return {};

        // Lives outside the lambda because `verdict_of_both` asks it for one more fit after the
        // network's thread has ended.
        std::unique_ptr<Hearing> hearing;
        const auto network_judges = [&] {
            const std::scoped_lock lock(in_use);
            hearing = network->hear(trimmed_to_speech(speech));
            return judge(network->margins()).judge(*hearing, expected, among);
        };
        if (network->margins().judges_alone) {
            const Judgement judgement = network_judges();
            return judgement.heard.empty() ? std::vector<std::string>{} : std::vector{joined(judgement.heard)};
        }

        // The two ears listen at once: PocketSphinx here, the model on a thread of its own.
        auto judged = std::async(std::launch::async, network_judges);
        const std::vector<std::string> heard = sphinx->recognise(speech, hint);
        const Judgement judgement = judged.get();

        // Taken only after `get()`: held any earlier, it would block the network's thread, which
        // needs it to finish.
        const std::scoped_lock lock(in_use);
        return verdict_of_both(expected, heard, judgement, *hearing, network->margins());
    }

private:
    // Read on first use, then kept. Callers hold `in_use`, and a `Judge` keeps a reference to the
    // result, so it must not be replaced while one is at work.
    const Pronunciations& dictionary()
    {
        if (!pronunciations) pronunciations.emplace(read_file(speech_dictionary_path()).value_or(""));
        return *pronunciations;
    }

    Judge judge(const Margins& margins) { return Judge(dictionary(), everyday, margins); }

    std::shared_ptr<EarModel> model;
    std::shared_ptr<SphinxRecogniser> sphinx;
    std::vector<std::string> everyday;
    std::vector<std::string> among; ///< The other words of the round, guarded by `in_use`.
    std::mutex in_use;
    std::optional<Pronunciations> pronunciations;
};

} // namespace

std::vector<std::string> verdict_of_both(const std::vector<std::string>& expected,
                                         const std::vector<std::string>& heard, const Judgement& judgement,
                                         Hearing& hearing, const Margins& margins)
{
    // PocketSphinx alone takes a close rival one time in three.
    const std::vector<std::string> as_expected{joined(expected)};
    if (!heard.empty() && spoken_words(heard.front()) == expected) {
        if (judgement.as_expected) return as_expected;
        return judgement.heard.empty() ? std::vector<std::string>{} : std::vector{joined(judgement.heard)};
    }
    // With a lead of 3 and an `overrules_by` of 5 this is -2: the expected words must then fit at
    // least 2 nats better than the best rival to overrule PocketSphinx.
    const double most_ahead = margins.lead - margins.overrules_by;
    // Written as a negated `<=` so that a lead that is not a number also leaves PocketSphinx's
    // answer standing.
    if (!judgement.as_expected || !(judgement.rival_lead <= most_ahead)) return heard;
    if (heard.empty()) return as_expected;
    // What PocketSphinx heard may not have been among the judge's rivals, so it is measured by
    // itself. With an expected fit of -10 and `most_ahead` at -2, its words must fit at -12 or
    // worse to be overruled.
    const double fit = hearing.fits({joined(spoken_words(heard.front()))}, judgement.expected_fit + most_ahead).front();
    return fit - judgement.expected_fit <= most_ahead ? as_expected : heard;
}

std::unique_ptr<Recogniser> make_judging_recogniser(std::shared_ptr<EarModel> model,
                                                    std::shared_ptr<SphinxRecogniser> sphinx,
                                                    const std::string& everyday_words)
{
    return std::make_unique<JudgingRecogniser>(std::move(model), std::move(sphinx), everyday_words);
}

} // namespace wb
