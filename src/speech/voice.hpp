#pragma once

#include <optional>
#include <string>
#include <string_view>

// Everything the game reads aloud. The voices are part of the program, so none ever has to be installed first.
namespace wb {

/// Speaks while the Read option is on, in the interface language unless another is given. True when it did.
bool fxVoice(std::string_view text, std::string_view language = {}, bool force = false);

/// Speaks whatever the Read option says, in English unless another language is given.
bool forceVoice(std::string_view text, std::string_view language = {});

/// Only a PC heeds pitch, rate and force; only a phone heeds the queue mode.
struct SpeakOptions {
    std::optional<bool> queue; ///< Wait for what is being said rather than cut it off; stays set.
    std::optional<double> pitch;
    std::optional<double> rate;
    bool force = false; ///< Also in a language that has no offline voice.
};

void tts_speak(std::string_view text, std::string_view language = {}, const SpeakOptions& options = {});

/// Falls silent, and drops what was waiting to be said.
void tts_stop_speaking();

bool scp_is_offline_tts_available(std::string_view language);

} // namespace wb
