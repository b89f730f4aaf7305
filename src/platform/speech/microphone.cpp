#include "platform/speech/microphone.hpp"

#include "platform/speech/signal.hpp"

#include <AL/al.h>
#include <AL/alc.h>

namespace wb {
namespace {

constexpr int buffered_samples = 2 * speech_rate;

class OpenAlRecording : public Recording {
public:
    explicit OpenAlRecording(ALCdevice* opened) : device(opened, alcCaptureCloseDevice) { alcCaptureStart(opened); }

    std::vector<std::int16_t> read() override
    {
        ALCint count = 0;
        alcGetIntegerv(device.get(), ALC_CAPTURE_SAMPLES, 1, &count);
        std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
        if (count > 0) alcCaptureSamples(device.get(), samples.data(), count);
        return samples;
    }

private:
    std::unique_ptr<ALCdevice, decltype(&alcCaptureCloseDevice)> device;
};

class OpenAlMicrophones : public Microphones {
public:
    std::vector<std::string> names() const override
    {
        std::vector<std::string> found;
        // One name follows another, and an empty one ends the list.
        for (const char* name = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER); name && *name;) {
            const std::string_view text = name;
            if (!text.starts_with("Monitor of ")) found.emplace_back(text); // Those record the speakers.
            name += text.size() + 1;
        }
        // ALSA lists a default device even where there is no card.
        if (found.size() == 1 && !open("")) found.clear();
        return found;
    }

    std::unique_ptr<Recording> record(const std::string& name) override
    {
        auto device = open(name);
        return device ? std::make_unique<OpenAlRecording>(device.release()) : nullptr;
    }

private:
    static std::unique_ptr<ALCdevice, decltype(&alcCaptureCloseDevice)> open(const std::string& name)
    {
        return {alcCaptureOpenDevice(name.empty() ? nullptr : name.c_str(), speech_rate, AL_FORMAT_MONO16,
                                     buffered_samples),
                alcCaptureCloseDevice};
    }
};

} // namespace

std::unique_ptr<Microphones> make_microphones()
{
    return std::make_unique<OpenAlMicrophones>();
}

} // namespace wb
