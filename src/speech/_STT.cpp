/*
 * Listens to the player on behalf of one bound minigame at a time. bind() loads that minigame's
 * settings and collect() starts a hearing; on_async() then polls the recogniser, and hear() stores
 * what it reports for process_status(). respond() hands the outcome to the minigame's handler.
 * Beside this runs a countdown that offers a replay unless it is cancelled in time. drop_answer()
 * ends a hearing, and unbind() ends the binding with it.
 */
#include "speech/_STT.hpp"

#include "core/globals.hpp"
#include "data/config.hpp"
#include "speech/_STT_PC.hpp"
#include "speech/ear.hpp"
#include "speech/hearing/feedback.hpp"
#include "speech/voice.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {
namespace {

constexpr Seconds wait_for_first_status = 4s;

} // namespace

void _STT::on_create()
{
    if (singleton()) return;
    history.settings = {to_int(config_number("root.STT.block_size")), to_int(config_number("root.STT.shift_minimum")),
                        config_number("root.STT.lower_percent"), config_number("root.STT.upper_percent")};
    config = xmlFromFile("STT_Config.xml");
    homophone_bank = xmlFromFile("homophone_bank.xml");
    // Must follow the loading of config, which it reads.
    stt_load_config();
}

void _STT::on_user_event(int event)
{
    switch (event) {
    case load_config: return stt_load_config();
    case reset: return unbind();
    case send_log: return log_answer();
    case handle_status: return process_status();
    case give_verdict: return judge();
    // Goes up one step at a time and stops at leniency::easy.
    case make_easier: return set_easy_mode(std::min(global().easy_mode + 1, leniency::easy));
    case reset_feedback: return clear_feedback();
    }
}

void _STT::stt_load_config()
{
    const std::string conf_to_use = "root.STT.mg" + std::to_string(binding.minigame_id) + ".";
    const auto read = [&]<class T>(const std::string& key, T& field) {
        // The minigame's own entry wins, then the shared default, then the value the field already
        // has. For minigame 5, "max_results" is sought under "root.STT.mg5." and then under
        // "root.STT.defaults.".
        field = static_cast<T>(
            xml_number(config, conf_to_use + key, xml_number(config, "root.STT.defaults." + key, field)));
    };
    SpeechToText::Settings& settings = recogniser.settings;
    read("max_results", settings.max_results);
    read("complete_silence_mills", settings.complete_silence_mills);
    read("minimum_length_mills", settings.minimum_length_mills);
    read("possibly_complete_silence_mills", settings.possibly_complete_silence_mills);
    read("use_default_input_times", settings.use_default_input_times);
    read("show_result", binding.show_result);
    read("length_check", binding.checks.length_check);
    read("length_variance", binding.checks.length_variance);
    read("compare_words_check", binding.checks.compare_words_check);
    read("compare_words_variance", binding.checks.compare_words_variance);
}

void _STT::bind(Binding minigame)
{
    unbind();
    binding = std::move(minigame);
    // Needs the new binding in place, since its minigame_id selects the settings.
    stt_load_config();
    recogniser.warm_up();
    tell_once_if_the_ear_is_offline();
}

void _STT::unbind()
{
    drop_answer();
    binding = {};
    expected_string.clear();
    qr_question_id = no_question;
    destroy_all<obj_sound_wave>();
}

void _STT::drop_answer()
{
    recogniser.cancel();
    // Without this, a dropped hearing could still bring up the replay dialog.
    failure_countdown.cancel();
    destroy_instance(scoring);
    resume_all_sounds();
    stt_thinking_for_mg5(false);
    is_collecting = false;
}

void _STT::collect(std::string_view expected, int question_id)
{
    // A call during a running collection is ignored, so it does not cut off the answer being
    // heard.
    if (!stt_ready() || is_collecting) return;
    // Free speech is heard piece after piece, and the last piece's words are still wanted while the next is heard.
    const bool is_free = binding.collection_type == CollectionType::free_text;
    if (is_free) {
        // Unlike drop_answer(), this leaves the recogniser running and does not resume the sounds.
        failure_countdown.cancel();
        destroy_instance(scoring);
    } else {
        drop_answer();
    }
    // Kept in lower case without punctuation, while the recogniser below gets the text as written,
    // and only for the match type.
    expected_string = depunctuate(to_lower(expected));
    qr_question_id = question_id;
    failure_countdown = after(wait_for_first_status, [this] { offer_replay(); });

    // The microphone would hear the game, and the game may be saying the very answer.
    tts_stop_speaking();
    pause_all_sounds();
    const bool has_hint = binding.collection_type == CollectionType::match;
    recogniser.SpeechToText_Start(has_hint ? std::string(expected) : "", chosen_microphone(), is_free);
}

void _STT::stop_collecting()
{
    recogniser.SpeechToText_Stop();
    // For the other types the sounds stay paused until drop_answer() resumes them.
    if (binding.collection_type == CollectionType::free_text) resume_all_sounds();
}

void _STT::on_async()
{
    // When the minigame has gone, the binding ends before a report is polled, so nothing is heard
    // on its behalf.
    if (stt_ready() && !binding.target) return unbind();
    if (std::optional<SpeechToText::Report> report = recogniser.poll()) hear(report->status, std::move(report->text));
}

void _STT::hear(SpeechStatus status, std::string text)
{
    // process_status() takes no arguments, so both values are stored first. The handle_status
    // event can run it again without a new report.
    stt_status = status;
    stt_ret_text = std::move(text);
    process_status();
}

void _STT::respond(SpeechStatus status)
{
    if (!binding.target) return;
    const SpeechHandler handler = binding.response_handler_script; // It may close the binding.
    handler({status, match.collected_text, match.is_correct, match.length_difference_passed,
             match.word_difference_passed, binding.target_button});
}

void _STT::offer_replay()
{
    // The hearing ends before the dialog opens, so no result arrives behind it. Yes and no both
    // lead to the replay.
    drop_answer();
    clear_feedback();
    scpGetUserConfirm({.owner = this,
                       .title = "speech_recognition_failed",
                       .body = "restart_minigame",
                       .on_yes = [this] { replay_minigame(); },
                       .on_no = [this] { replay_minigame(); },
                       .isAcknowledge = true});
}

void _STT::replay_minigame()
{
    auto* minigame = dynamic_cast<Replayable*>(binding.target.get());
    // Checked before the loading screen is made, so a target that has gone or cannot be replayed
    // does not leave one showing.
    if (!minigame) return;
    scp_create_loading_gui();
    minigame->replay_after_speech_failure();
}

} // namespace wb
