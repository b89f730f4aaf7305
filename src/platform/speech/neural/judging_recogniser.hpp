#pragma once

#include "platform/speech/recogniser.hpp"

namespace wb {

class EarModel;

/// Two ears judge whether the expected text was said: PocketSphinx must hear it, and the neural network must find no
/// rival that fits clearly better (see `Judge`), unless the network's margins let it judge alone. Free speech, without
/// a hint, PocketSphinx hears alone. Until the model is ready, and when it can't be had, PocketSphinx judges alone; it
/// also tells a voice from silence, a cough, a hum or noise before the model is asked.
std::unique_ptr<Recogniser> make_judging_recogniser(std::shared_ptr<EarModel> model,
                                                    std::shared_ptr<SphinxRecogniser> sphinx,
                                                    const std::string& everyday_words);

} // namespace wb
