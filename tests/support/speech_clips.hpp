#pragma once

#include "platform/clip.hpp"
#include "platform/files.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace wb {

/// The recordings, and the references made of them, that the speech networks' tests hold the networks against.
inline const std::filesystem::path speech_clips = std::filesystem::path(WB_TESTS) / "platform" / "speech" / "letters";

/// A recording's samples at 16 kHz, from -1 to 1.
inline std::vector<float> clip_samples(const std::string& name)
{
    const std::optional<Clip> clip = decode_clip(read_file(speech_clips / name).value_or(""));
    std::vector<float> samples;
    for (const std::int16_t sample : clip.value().samples) samples.push_back(static_cast<float>(sample) / 32768);
    return samples;
}

} // namespace wb
