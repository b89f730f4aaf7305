#pragma once

#include "platform/platform.hpp"
#include "platform/speech/services.hpp"
#include "runtime/services.hpp"

namespace wb {

inline SpeechServices& speech_engines()
{
    return *platform().speech;
}

/// The base64 of a clip's 16-bit samples, as speech travels to and from the server; and back. Rubbish reads as silence.
std::string encode_samples(const std::vector<std::int16_t>& samples);
std::vector<std::int16_t> decode_samples(std::string_view base64);

/// Of the clips that the server sends.
inline constexpr int server_voice_rate = 22050;

} // namespace wb
