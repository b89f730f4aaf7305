#pragma once

#include "runtime/object.hpp"
#include "speech/hearing/speech_to_text.hpp"

namespace wb {

/// Speech input by hand on a PC: it records from the chosen microphone between a start and a stop, has the recording
/// recognised by the server (or here, when that gives nothing) and hands the result to `_STT`.
class _STT_PC : public Kind<_STT_PC> {
public:
    enum Event { submit = 0, start_recording = 1, stop_recording = 2, abandon = 4 };
    enum class RecordState { idle = 0, recording = 1, stopped = 2 };

    std::vector<std::string> input_devices;
    std::string input_device; ///< "" until the learner has chosen.
    RecordState record_state = RecordState::idle;
    bool should_sub = false; ///< The next stop submits at once.

    void scp_set_stt_recording_device(const std::string& name);

private:
    void on_create() override;
    void on_async() override;
    void on_user_event(int event) override;

    void start();
    void stop();
    void send();
    void discard();

    std::unique_ptr<Recording> record_hook;
    Clip audio_buffer;
    SpeechToText library;
};

/// The learner's microphone while it is plugged in, else "" for the system's.
std::string chosen_microphone();

} // namespace wb
