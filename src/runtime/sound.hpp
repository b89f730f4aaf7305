#pragma once

#include "runtime/time.hpp"

#include <memory>
#include <string_view>

namespace wb {

struct Clip;

/// A shipped sound. The content build writes one constant for each into `art/<feature>.hpp`, in namespace `snd`.
struct Sound {
    std::string_view name;
    double seconds = 0;

    friend constexpr bool operator==(const Sound&, const Sound&) = default;
};

struct Playback {
    bool loop = false;
    double gain = 1;
    double pitch = 1;
};

/// A handle to a sound that was started. It keeps time without a sound device too. An empty or spent one is harmless.
class PlayingSound {
public:
    PlayingSound() = default;
    explicit PlayingSound(int id) : id(id) {}

    /// True until it ends or is stopped, also while it is paused.
    bool playing() const;
    void stop() const;
    void pause() const;
    void resume() const;
    void set_gain(double gain, Seconds fade = 0s) const;

private:
    int id = 0;
};

/// Plays whatever the options say; effects go through fxPlay, which asks them.
PlayingSound play_sound(const Sound& sound, const Playback& playback = {});
PlayingSound play_clip(std::shared_ptr<const Clip> clip, const Playback& playback = {});

bool is_playing(const Sound& sound);
void stop_sound(const Sound& sound);
void stop_all_sounds();
void pause_all_sounds();
void resume_all_sounds();

} // namespace wb
