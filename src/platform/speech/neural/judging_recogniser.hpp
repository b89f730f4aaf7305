#pragma once

#include "platform/speech/neural/judge.hpp"
#include "platform/speech/recogniser.hpp"

namespace wb {

class EarModel;

/// Two ears judge whether the expected text was said (see `verdict_of_both`), unless the network's margins let it
/// judge alone. Free speech, without
/// a hint, PocketSphinx hears alone. Until the model is ready, and when it can't be had, PocketSphinx judges alone; it
/// also tells a voice from silence, a cough, a hum or noise before the model is asked.
/// What the two ears' verdicts make together, `heard` being what PocketSphinx heard of the expected words. What it
/// hears as the expected words stands, unless the network finds a rival that fits clearly better; what it hears
/// otherwise stands too, unless the network hears the expected words more clearly than that, and than every rival,
/// by its margins' `overrules_by`.
std::vector<std::string> verdict_of_both(const std::vector<std::string>& expected,
                                         const std::vector<std::string>& heard, const Judgement& judgement,
                                         Hearing& hearing, const Margins& margins);

std::unique_ptr<Recogniser> make_judging_recogniser(std::shared_ptr<EarModel> model,
                                                    std::shared_ptr<SphinxRecogniser> sphinx,
                                                    const std::string& everyday_words);

} // namespace wb
