/*
 * Speaks a text with a clip from the server or with the local voice. scp_tts_pc_speak gathers text
 * and voice settings into an Utterance; online, ask_server requests a clip and falls back to
 * speaking the same Utterance locally. Clips and local speech go through one mouth, and requests
 * remembers what is still awaited so that stop can call it off.
 */
#include "speech/_TTS_PC.hpp"

#include "core/globals.hpp"
#include "player/_player.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "speech/SpeechRequest.hpp"
#include "speech/voice.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

/// Any later, and the word would no longer belong to what is on the screen.
constexpr Seconds wait_for_clip = 2s;

const std::map<std::string, std::string> server_languages{{"id", "id-ID"}, {"my", "ms-ID"}, {"pt", "pt-PT"},
                                                          {"es", "es-LA"}, {"vi", "vi-VN"}, {"ne", "ne-NP"},
                                                          {"bn", "bn-IN"}, {"hi", "hi-IN"}, {"te", "te-IN"}};

// A language that is not in the table, English among them, is asked for as lang_en_country.
std::string server_language(const std::string& language)
{
    const auto found = server_languages.find(language);
    return found == server_languages.end() ? global().lang_en_country : found->second;
}

} // namespace

void _TTS_PC::on_create()
{
    if (singleton()) return;
    m_PC_TTS_Available_Voices = speech_engines().synthesiser->voices();
    // The first voice is the default; with no voices at all the name stays empty.
    if (!m_PC_TTS_Available_Voices.empty()) m_PC_TTS_Voice = m_PC_TTS_Available_Voices.front();
}

void _TTS_PC::scp_tts_pc_speak(const std::string& text, const std::string& language, bool force)
{
    if (text.empty()) return;
    // English in the accent that the learner chose, offline too.
    const std::string spoken_in = language == "en" && global().support_local_en ? global().lang_en_country : language;
    // The settings are copied here, so changing the voice or rate does not alter a text that is
    // already waiting for its clip.
    const Utterance utterance{to_lower(text), spoken_in,      m_PC_TTS_Voice,
                              m_PC_TTS_Rate,  m_PC_TTS_Pitch, m_PC_TTS_Volume};
    if (is_online())
        ask_server(utterance);
    else if (force || scp_is_offline_tts_available(global().lang))
        mouth.say(utterance);
}

void _TTS_PC::ask_server(const Utterance& utterance)
{
    const auto request = SpeechRequest::open(wait_for_clip, [me = self(), utterance](const SpeechRequest& reply) {
        Clip clip{decode_samples(reply.voice.cloud_tts_data), server_voice_rate};
        // No samples means that the reply held no usable sound, and the local voice takes over.
        clip.samples.empty() ? me->mouth.say(utterance) : me->mouth.play(std::move(clip));
    });
    // References whose request is gone are dropped, so the list does not grow with every text
    // spoken.
    std::erase_if(requests, [](Ref<> earlier) { return !earlier; });
    requests.push_back(request);
    get_game_data(request->answer<CloudVoiceAnswer>(), {"tts", "get"},
                  {{"text", utterance.text}, {"lang", server_language(utterance.language)}});
}

void _TTS_PC::stop()
{
    // Awaited clips go first, or one could arrive and speak after the stop. The exchange empties
    // the member before the loop, which then walks a list of its own.
    for (const Ref<> request : std::exchange(requests, {})) destroy_instance(request);
    mouth.stop();
}

const std::string& _TTS_PC::scp_tts_pc_voice(const std::string& name)
{
    // An unknown name leaves the present voice in place, and the caller sees that from the result.
    if (std::ranges::count(m_PC_TTS_Available_Voices, name) > 0) m_PC_TTS_Voice = name;
    return m_PC_TTS_Voice;
}

void _TTS_PC::choose_voice(const std::string& name)
{
    if (is_online()) return;
    scp_tts_pc_voice(name);
    // Stores the voice that is in use, not the name asked for, so a rejected name never reaches
    // the player.
    if (const auto player = first<_player>()) player->tts_voice = m_PC_TTS_Voice;
}

} // namespace wb
