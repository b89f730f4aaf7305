/*
 * Keeps a channel for each playing sound and counts its time down by the elapsed time passed to
 * `advance`, whether or not a device plays it. A `PlayingSound` holds only an id and looks its
 * channel up on each call, so a handle to an ended sound does nothing. Clips are read on first use
 * and then kept by sound name.
 */
#include "runtime/engine/mixer.hpp"

#include "platform/files.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/log.hpp"

namespace wb {
namespace {

constexpr Seconds device_latency = 0.3s;

Mixer& mixer()
{
    return Game::current().mixer;
}

} // namespace

void Mixer::Channel::set_paused(bool pause)
{
    paused = pause;
    if (source) source->set_paused(pause);
}

PlayingSound Mixer::start(const Sound& sound, const Clip* clip, const Playback& playback)
{
    // The floor keeps the division below finite. A sound of 2 seconds at pitch 0.5 is timed for 4.
    const double pitch = std::max(playback.pitch, 0.01);
    Channel& channel = channels[next_id] = {.name = sound.name,
                                            .left = Seconds{sound.seconds / pitch},
                                            .loop = playback.loop,
                                            .gain = playback.gain,
                                            .wanted_gain = playback.gain};
    if (clip && platform().audio) channel.source = platform().audio->play(*clip, playback.gain, pitch, playback.loop);
    return PlayingSound(next_id++);
}

const Clip* Mixer::shipped_clip(const Sound& sound)
{
    // The entry is made even if the file is missing or cannot be decoded, so each name is read and
    // reported once. Entries are never removed, so the returned pointer stays valid as long as the
    // mixer.
    const auto [entry, is_new] = clips.try_emplace(sound.name);
    if (is_new) {
        const std::string file = "sounds/" + std::string(sound.name) + ".wav";
        if (!files().exists(file)) report_fault("The sound " + file + " is missing");
        if (platform().audio) entry->second = decode_clip(files().read(file).value_or(""));
    }
    return entry->second ? &*entry->second : nullptr;
}

Mixer::Channel* Mixer::find(int id)
{
    const auto found = channels.find(id);
    return found == channels.end() ? nullptr : &found->second;
}

void Mixer::advance(Seconds elapsed)
{
    for (auto& [id, channel] : channels) {
        if (channel.gain != channel.wanted_gain) {
            // The share is taken of what remains, which makes the fade linear. From 0 to 1 over 1
            // s in steps of 0.25 s, the shares 1/4 and then 1/3 give 0.25 and 0.5. A fade of 0
            // gets share 1 and is never divided by.
            const double share = elapsed >= channel.fade_left ? 1 : elapsed / channel.fade_left;
            channel.gain = std::lerp(channel.gain, channel.wanted_gain, share);
            channel.fade_left -= elapsed;
            if (channel.source) channel.source->set_gain(channel.gain);
        }
        // Fades above run on while a sound is paused; its time does not. A loop is never counted
        // down, so it ends only when stopped.
        if (channel.paused || channel.loop) continue;
        channel.left -= elapsed;
        // The source moves out before its channel is erased below, which would destroy it at once.
        if (channel.left <= 0s) ringing.emplace(uptime() + device_latency, std::move(channel.source));
    }
    std::erase_if(channels, [](const auto& entry) { return !entry.second.loop && entry.second.left <= 0s; });
    ringing.erase(ringing.begin(), ringing.upper_bound(uptime()));
}

bool PlayingSound::playing() const
{
    return mixer().channels.contains(id);
}

void PlayingSound::stop() const
{
    // The source goes with the channel, without the delay that `advance` grants a sound that ran
    // out.
    mixer().channels.erase(id);
}

void PlayingSound::pause() const
{
    if (Mixer::Channel* channel = mixer().find(id)) channel->set_paused(true);
}

void PlayingSound::resume() const
{
    if (Mixer::Channel* channel = mixer().find(id)) channel->set_paused(false);
}

void PlayingSound::set_gain(double gain, Seconds fade) const
{
    // Only the target is set here; `advance` moves the gain, so even a fade of 0 takes effect
    // there.
    if (Mixer::Channel* channel = mixer().find(id)) {
        channel->wanted_gain = gain;
        channel->fade_left = fade;
    }
}

PlayingSound play_sound(const Sound& sound, const Playback& playback)
{
    return sound.name.empty() ? PlayingSound() : mixer().start(sound, mixer().shipped_clip(sound), playback);
}

PlayingSound play_clip(std::shared_ptr<const Clip> clip, const Playback& playback)
{
    // These clips all share one name, so `is_playing` and `stop_sound` cannot tell them apart.
    return clip ? mixer().start({"clip", clip->seconds()}, clip.get(), playback) : PlayingSound();
}

bool is_playing(const Sound& sound)
{
    return std::ranges::any_of(mixer().channels, [&](const auto& entry) { return entry.second.name == sound.name; });
}

void stop_sound(const Sound& sound)
{
    std::erase_if(mixer().channels, [&](const auto& entry) { return entry.second.name == sound.name; });
}

void stop_all_sounds()
{
    mixer().channels.clear();
}

void pause_all_sounds()
{
    for (auto& [id, channel] : mixer().channels) channel.set_paused(true);
}

void resume_all_sounds()
{
    for (auto& [id, channel] : mixer().channels) channel.set_paused(false);
}

} // namespace wb
