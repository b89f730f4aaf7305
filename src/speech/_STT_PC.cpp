/*
 * Records speech between a start and a stop event and gets text for it. on_async drains the open
 * recording into audio_buffer; send takes that clip to the server or to the local recogniser. Both
 * roads end in _STT::hear, the server's from its callback and the local one through library.poll.
 * record_state goes from idle to recording to stopped, and discard, which send also calls, brings
 * it back to idle.
 */
#include "speech/_STT_PC.hpp"

#include "core/globals.hpp"
#include "player/_player.hpp"
#include "runtime/json.hpp"
#include "server/http/requests.hpp"
#include "speech/SpeechRequest.hpp"
#include "speech/_STT.hpp"
#include "speech/hearing/feedback.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

constexpr Seconds wait_for_server = 4s;
constexpr std::size_t shortest_recording = 2400; // Samples.

// The samples travel as base64 inside the JSON. The expected answer goes along as a phrase hint,
// so that the recogniser leans towards it, and the user id is 0 while there is no player.
std::string recognition_request(const Clip& speech, const std::string& expected)
{
    const Json config{{"encoding", "LINEAR16"},
                      {"sampleRateHertz", speech_rate},
                      {"languageCode", global().lang_en_country},
                      {"maxAlternatives", 3},
                      {"profanityFilter", "false"},
                      {"enableWordTimeOffsets", "false"},
                      {"model", "command_and_search"},
                      {"speechContexts", Json::array({{{"phrases", Json::array({expected})}}})}};
    return json_text({{"config", config},
                      {"audio", {{"content", encode_samples(speech.samples)}}},
                      {"user_id", exists<_player>() ? the<_player>().iUID : 0}});
}

} // namespace

std::string chosen_microphone()
{
    const std::string name = exists<_STT_PC>() ? the<_STT_PC>().input_device : "";
    // A name that is no longer in the list, as after unplugging, gives "" too.
    return !name.empty() && std::ranges::count(speech_engines().microphones->names(), name) > 0 ? name : "";
}

void _STT_PC::on_create()
{
    if (singleton()) return;
    input_devices = speech_engines().microphones->names();
}

void _STT_PC::on_user_event(int event)
{
    switch (event) {
    case submit: return send();
    case start_recording: return start();
    case stop_recording: return stop();
    case abandon: return discard();
    }
}

void _STT_PC::scp_set_stt_recording_device(const std::string& name)
{
    input_device = name;
    if (const auto player = first<_player>()) player->stt_recording_device = name;
}

void _STT_PC::on_async()
{
    if (record_hook) std::ranges::copy(record_hook->read(), std::back_inserter(audio_buffer.samples));
    if (const auto report = library.poll()) the<_STT>().hear(report->status, to_lower(report->text));
}

void _STT_PC::start()
{
    // A stopped clip must be sent or abandoned before the next start, or two recordings would run
    // together in audio_buffer.
    if (record_state != RecordState::idle) return;
    record_hook = speech_engines().microphones->record(chosen_microphone());
    // The state is still idle here, so a later start can try again.
    if (!record_hook) return;
    record_state = RecordState::recording;
    stt_change_buttons_image_blend(hearing_tint);
}

void _STT_PC::stop()
{
    if (record_state != RecordState::recording) return;
    stt_change_buttons_image_blend(colour::white);
    record_hook.reset();
    record_state = RecordState::stopped;
    if (should_sub) send();
}

void _STT_PC::send()
{
    // The clip is moved out first because discard empties audio_buffer.
    Clip speech = std::move(audio_buffer);
    discard();
    // Short clips are filled up with silence: 1000 samples become 2400 by adding 1400 zeros, while
    // 5000 stay as they are.
    speech.samples.resize(std::max(speech.samples.size(), shortest_recording));
    const std::string expected = the<_STT>().expected_string;
    if (!is_online()) return library.recognise(std::move(speech), expected);

    // The callback keeps its own copy of the clip and the expected text: the clip is still needed
    // for the request body below, and _STT may expect something else by the time the reply comes.
    const auto request =
        SpeechRequest::open(wait_for_server, [me = self(), speech, expected](const SpeechRequest& reply) {
            if (reply.recognition.cloud_stt_return.empty()) return me->library.recognise(speech, expected);
            the<_STT>().hear(SpeechStatus::SpeechToText, reply.recognition.cloud_stt_return);
        });
    scp_http_request_jpost(request->answer<CloudRecognitionAnswer>(), "getSTTCloud.php",
                           recognition_request(speech, expected));
}

void _STT_PC::discard()
{
    record_hook.reset();
    audio_buffer = {};
    record_state = RecordState::idle;
    should_sub = false;
}

} // namespace wb
