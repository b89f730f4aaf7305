#pragma once

#include "platform/clip.hpp"

#include <memory>

namespace wb {

/// One sound coming out of the speakers. It falls silent when it is destroyed, and must not outlive its Audio.
class AudioSource {
public:
    virtual ~AudioSource() = default;

    virtual void set_paused(bool paused) = 0;
    virtual void set_gain(double gain) = 0;
};

/// The sound device.
class Audio {
public:
    virtual ~Audio() = default;

    /// Null when too many sounds are playing.
    virtual std::unique_ptr<AudioSource> play(const Clip& clip, double gain, double pitch, bool loop) = 0;
};

/// Null without a sound device.
std::unique_ptr<Audio> open_audio();

} // namespace wb
