#pragma once

#include "platform/errands.hpp"
#include "platform/speech/microphone.hpp"
#include "platform/speech/recogniser.hpp"
#include "platform/speech/synthesiser.hpp"

namespace wb {

class Files;

/// The game's mouth and ears.
struct SpeechServices {
    std::shared_ptr<Synthesiser> synthesiser;
    std::shared_ptr<Recogniser> recogniser;
    std::shared_ptr<Microphones> microphones;
    Pace pace = Pace::background;
};

/// The real ones. None of them loads anything before it is used.
SpeechServices make_speech_services(const Files& files);

} // namespace wb
