/*
 * Plays clips through OpenAL on the default device. `open_audio` opens the device and a context
 * and passes both to the object that makes the context current and later closes them. Each call to
 * `play` pairs a new source with a buffer filled from the clip, and the handle it returns owns
 * both. Those handles call OpenAL as they are destroyed, so they have to go while the context is
 * still current.
 */
#include "platform/audio.hpp"

#include "platform/log.hpp"

#include <AL/al.h>
#include <AL/alc.h>

namespace wb {
namespace {

class OpenAlSource : public AudioSource {
public:
    OpenAlSource(ALuint source, const Clip& clip) : source(source)
    {
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                     static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.rate);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    }
    OpenAlSource(const OpenAlSource&) = delete;

    ~OpenAlSource() override
    {
        // The source goes first, because OpenAL refuses to delete a buffer that a source still
        // uses.
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
    }

    void set_paused(bool paused) override
    {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (paused) alSourcePause(source);
        // Only a paused source is started: playing one that already runs would rewind it, and one
        // that has ended would sound again.
        if (!paused && state == AL_PAUSED) alSourcePlay(source);
    }

    void set_gain(double gain) override { alSourcef(source, AL_GAIN, static_cast<float>(gain)); }

private:
    ALuint source;
    ALuint buffer = 0;
};

class OpenAlAudio : public Audio {
public:
    OpenAlAudio(ALCdevice* device, ALCcontext* context) : device(device), context(context)
    {
        alcMakeContextCurrent(context);
    }
    OpenAlAudio(const OpenAlAudio&) = delete;

    ~OpenAlAudio() override
    {
        // A context has to stop being current before it is destroyed, and a device closes only
        // once its contexts are gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    std::unique_ptr<AudioSource> play(const Clip& clip, double gain, double pitch, bool loop) override
    {
        ALuint source = 0;
        // Clears any older error, so that the check below tells of `alGenSources` alone.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return nullptr;

        auto playing = std::make_unique<OpenAlSource>(source, clip);
        playing->set_gain(gain);
        alSourcef(source, AL_PITCH, static_cast<float>(pitch));
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(source);
        return playing;
    }

private:
    ALCdevice* device;
    ALCcontext* context;
};

} // namespace

std::unique_ptr<Audio> open_audio()
{
    if (ALCdevice* device = alcOpenDevice(nullptr)) {
        if (ALCcontext* context = alcCreateContext(device, nullptr))
            return std::make_unique<OpenAlAudio>(device, context);
        alcCloseDevice(device);
    }
    write_log(LogLevel::warning, "There is no sound device; the game runs silent.");
    return nullptr;
}

} // namespace wb
