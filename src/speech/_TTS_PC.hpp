#pragma once

#include "runtime/object.hpp"
#include "speech/mouth.hpp"

namespace wb {

/// The PC's voice. Online it asks the server for each clip; offline, or when the server gives none, it speaks itself.
/// Clips wait their turn.
class _TTS_PC : public Kind<_TTS_PC> {
public:
    std::vector<std::string> m_PC_TTS_Available_Voices;
    std::string m_PC_TTS_Voice;
    double m_PC_TTS_Rate = 1;
    double m_PC_TTS_Pitch = 1;
    double m_PC_TTS_Volume = 1;

    void scp_tts_pc_speak(const std::string& text, const std::string& language, bool force);
    bool b_is_speaking() const { return mouth.is_speaking(); }
    void stop();

    /// Each keeps its value within what the voice can do, and returns what it became.
    double scp_tts_pc_pitch(double pitch) { return m_PC_TTS_Pitch = std::clamp(pitch, 0.0, 2.0); }
    double scp_tts_pc_rate(double rate) { return m_PC_TTS_Rate = std::clamp(rate, 0.5, 1.5); }
    double scp_tts_pc_volume(double volume) { return m_PC_TTS_Volume = std::clamp(volume, 0.0, 1.0); }
    const std::string& scp_tts_pc_voice(const std::string& name);

    /// The learner's choice in the settings. Online the server's voice speaks, so there is nothing to choose.
    void choose_voice(const std::string& name);

private:
    void on_create() override;
    void on_async() override { mouth.update(); }

    void ask_server(const Utterance& utterance);

    Mouth mouth;
    std::vector<Ref<>> requests;
};

} // namespace wb
