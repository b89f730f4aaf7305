/*
 * Assembles the real speech services round one ear model, which the judging recogniser and the
 * caller share.
 */
#include "platform/speech/services.hpp"

#include "platform/files.hpp"
#include "platform/speech/neural/ear_model.hpp"
#include "platform/speech/neural/judging_recogniser.hpp"

namespace wb {

SpeechServices make_speech_services(const Files& files)
{
    // An unreadable list does not stop the game: both recognisers then get no everyday words.
    const std::string everyday_words = files.read_shipped("speech/everyday_words.txt").value_or("");
    auto ear_model = std::make_shared<EarModel>(ModelHub::from_environment());
    // The model is copied, not moved, since the last field needs it too.
    return {make_synthesiser(), make_judging_recogniser(ear_model, make_recogniser(everyday_words), everyday_words),
            make_microphones(), Pace::background, ear_model};
}

} // namespace wb
