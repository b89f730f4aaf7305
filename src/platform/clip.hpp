#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

/// Sound in one channel.
struct Clip {
    std::vector<std::int16_t> samples;
    int rate = 16000;

    double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

/// Reads the bytes of a WAV, Ogg, FLAC or MP3 file, mixed down to one channel.
std::optional<Clip> decode_clip(std::string_view bytes);

/// The bytes of a 16-bit WAV file.
std::string encode_wav(const Clip& clip);

} // namespace wb
