#pragma once

#include "platform/audio.hpp"
#include "runtime/sound.hpp"

#include <map>

namespace wb {

/// The sounds that are playing. It times them by the game's clock, so the game behaves the same without a device.
class Mixer {
public:
    struct Channel {
        std::string_view name;
        Seconds left{};
        bool loop = false;
        bool paused = false;
        double gain = 1;
        double wanted_gain = 1;
        Seconds fade_left{};
        std::unique_ptr<AudioSource> source;

        void set_paused(bool pause);
    };

    std::map<int, Channel> channels;

    /// Without a clip the channel only keeps time.
    PlayingSound start(const Sound& sound, const Clip* clip, const Playback& playback);
    const Clip* shipped_clip(const Sound& sound);
    Channel* find(int id);
    void advance(Seconds elapsed);

private:
    std::map<std::string_view, std::optional<Clip>> clips;

    /// Ended by the clock, but left a moment for the device to play out.
    std::multimap<Seconds, std::unique_ptr<AudioSource>> ringing;
    int next_id = 1;
};

} // namespace wb
