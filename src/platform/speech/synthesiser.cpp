#include "platform/speech/synthesiser.hpp"

#include <espeak-ng/espeak_ng.h>
#include <flite/flite.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>

// Flite ships no header for its lexicon.
extern "C" {
cst_lexicon* cmu_lex_init();
}

namespace wb {
namespace {

/// A voice is a library of its own, whose tables the loader lays out as it loads, near two megabytes each: a voice
/// loads when it first speaks rather than with the game, which has a town to show first.
struct EnglishVoice {
    const char* name;
    const char* library;
    const char* registration;
};

constexpr EnglishVoice english_voices[] = {{"Sally", "libflite_cmu_us_slt.so.1", "register_cmu_us_slt"},
                                           {"Robert", "libflite_cmu_us_rms.so.1", "register_cmu_us_rms"},
                                           {"Alan", "libflite_cmu_us_awb.so.1", "register_cmu_us_awb"}};

/// A little slower than the voices' own pace, for ears that are new to English.
constexpr double english_pace = 0.9;
constexpr int words_per_minute = 150;
constexpr std::size_t longest_text = 2000;

/// Both libraries keep their state in globals.
std::mutex engines;

/// Null when its library cannot be had. The library stays for the rest of the game, as a linked one would.
cst_voice* load_voice(const EnglishVoice& voice)
{
    using Registration = cst_voice* (*)(const char*);
    void* library = ::dlopen(voice.library, RTLD_NOW | RTLD_LOCAL);
    auto* registration = library ? reinterpret_cast<Registration>(::dlsym(library, voice.registration)) : nullptr;
    return registration ? registration(nullptr) : nullptr;
}

Clip speak_english(const Utterance& utterance)
{
    const auto named = std::ranges::find(english_voices, utterance.voice, &EnglishVoice::name);
    cst_voice* voice = load_voice(named == std::end(english_voices) ? english_voices[0] : *named);
    if (!voice) return {};
    flite_feat_set_float(voice->features, "duration_stretch", static_cast<float>(1 / (english_pace * utterance.rate)));
    flite_feat_set_float(voice->features, "f0_shift", static_cast<float>(utterance.pitch));
    // The voices breathe noise from the C library's one sequence of chance, which whatever spoke before has moved on:
    // seeded from the words, the same words sound the same each time, whoever spoke first.
    std::srand(static_cast<unsigned>(std::hash<std::string>{}(utterance.text)));

    const std::unique_ptr<cst_wave, decltype(&delete_wave)> wave(flite_text_to_wave(utterance.text.c_str(), voice),
                                                                 delete_wave);
    if (!wave || wave->sample_rate <= 0) return {};
    return {{wave->samples, wave->samples + wave->num_samples}, wave->sample_rate};
}

int collect_samples(short* samples, int count, espeak_EVENT* events)
{
    auto& collected = static_cast<Clip*>(events->user_data)->samples;
    if (samples) collected.insert(collected.end(), samples, samples + count);
    return 0;
}

bool start_espeak()
{
    espeak_ng_InitializePath(nullptr);
    if (espeak_ng_Initialize(nullptr) != ENS_OK) return false;
    espeak_SetSynthCallback(collect_samples);
    return espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) == ENS_OK;
}

Clip speak_other(const Utterance& utterance, const std::string& language)
{
    static const bool started = start_espeak();
    if (!started || espeak_ng_SetVoiceByName(language.c_str()) != ENS_OK) return {};
    espeak_SetParameter(espeakRATE, static_cast<int>(words_per_minute * utterance.rate), 0);
    espeak_SetParameter(espeakPITCH, static_cast<int>(50 * utterance.pitch), 0);
    Clip clip{.rate = espeak_ng_GetSampleRate()};
    espeak_Synth(utterance.text.c_str(), utterance.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 &clip);
    return clip;
}

class Engines : public Synthesiser {
public:
    std::vector<std::string> voices() const override
    {
        std::vector<std::string> names;
        for (const EnglishVoice& voice : english_voices) names.emplace_back(voice.name);
        return names;
    }

    Clip speak(const Utterance& wanted) override
    {
        const std::string language = wanted.language.substr(0, wanted.language.find('-'));
        // eSpeak takes the language for a file name.
        if (!std::ranges::all_of(language, [](char c) { return c >= 'a' && c <= 'z'; })) return {};
        Utterance utterance = wanted;
        utterance.text.resize(std::min(utterance.text.size(), longest_text));
        utterance.rate = std::clamp(utterance.rate, 0.4, 2.0);
        utterance.pitch = std::clamp(utterance.pitch, 0.5, 2.0);

        const std::scoped_lock lock(engines);
        // The English voices are American; eSpeak's own English is British. There is no voice of India.
        Clip clip = wanted.language == "en-gb" ? speak_other(utterance, "en")
                    : language == "en"         ? speak_english(utterance)
                                               : speak_other(utterance, language);
        for (std::int16_t& sample : clip.samples)
            sample = static_cast<std::int16_t>(sample * std::clamp(utterance.volume, 0.0, 1.0));
        return clip;
    }
};

} // namespace

std::unique_ptr<Synthesiser> make_synthesiser()
{
    return std::make_unique<Engines>();
}

std::string guess_phones(const std::string& word)
{
    const std::scoped_lock lock(engines);
    cst_val* guess = lex_lookup(cmu_lex_init(), word.c_str(), nullptr, nullptr);
    std::string phones;
    for (const cst_val* item = guess; item; item = val_cdr(item)) {
        std::string phone;
        for (const char* letter = val_string(val_car(item)); std::isalpha(*letter); ++letter)
            phone += static_cast<char>(std::toupper(*letter));
        phones += (phones.empty() ? "" : " ") + (phone == "AX" ? "AH" : phone);
    }
    delete_val(guess);
    return phones;
}

} // namespace wb
