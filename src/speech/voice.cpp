/*
 * Decides whether a text is read aloud and in which language, then hands it to the PC voice or the
 * phone voice, as usePC_TTS says. fxVoice() applies the Read option and ends in tts_speak(), which
 * callers may also use directly.
 */
#include "speech/voice.hpp"

#include "core/globals.hpp"
#include "speech/_TTS.hpp"
#include "speech/_TTS_PC.hpp"
#include "speech/speech_windows.hpp"

namespace wb {

bool fxVoice(std::string_view text, std::string_view language, bool force)
{
    if (text.empty() || global().isLowram || !(global().button_speak || force)) return false;
    // The interface language is filled in here, so a window's wish for English takes effect only
    // for callers of tts_speak() that name no language.
    tts_speak(text, language.empty() ? global().lang : language, {.force = force});
    return true;
}

bool forceVoice(std::string_view text, std::string_view language)
{
    return fxVoice(text, language.empty() ? "en" : language, true);
}

void tts_speak(std::string_view text, std::string_view language, const SpeakOptions& options)
{
    const std::string words = replace_all(text, "#", " ");
    if (global().usePC_TTS) {
        _TTS_PC& voice = *create_instance_only_one<_TTS_PC>();
        if (options.pitch) voice.scp_tts_pc_pitch(*options.pitch);
        if (options.rate) voice.scp_tts_pc_rate(*options.rate);
        return voice.scp_tts_pc_speak(words, language.empty() ? "en" : std::string(language), options.force);
    }
    _TTS& voice = *create_instance_only_one<_TTS>();
    voice.tts_string = words;
    const bool english = speech_window_open(&SpeechWindow::speaks_english);
    voice.tts_lang = !language.empty() ? std::string(language) : english ? "en" : global().lang;
    // Without a given mode the voice keeps the one from an earlier call.
    voice.tts_que = options.queue.value_or(voice.tts_que);
    voice.user_event(_TTS::speak);
}

void tts_stop_speaking()
{
    // Looks up voices without creating one just to silence it.
    if (const auto voice = first<_TTS>()) voice->stop();
    if (const auto voice = first<_TTS_PC>()) voice->stop();
}

bool scp_is_offline_tts_available(std::string_view language)
{
    return language == "id" || language == "my" || language == "pt" || language == "es" || language == "en";
}

} // namespace wb
