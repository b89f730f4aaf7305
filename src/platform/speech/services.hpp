#pragma once

#include "platform/errands.hpp"
#include "platform/speech/microphone.hpp"
#include "platform/speech/recogniser.hpp"
#include "platform/speech/synthesiser.hpp"

namespace wb {

class EarModel;
class Files;

/// The game's mouth and ears.
struct SpeechServices {
    std::shared_ptr<Synthesiser> synthesiser;
    std::shared_ptr<Recogniser> recogniser;
    std::shared_ptr<Microphones> microphones;
    Pace pace = Pace::background;
    /// The recogniser's neural model: which, and how far it is from ready. None where the recogniser has none.
    std::shared_ptr<EarModel> ear_model;
};

/// The real ones. None of them loads anything before it is used, and the recogniser's model is found, fetched and
/// loaded only once it is prepared.
SpeechServices make_speech_services(const Files& files);

} // namespace wb
