#pragma once

#include "platform/speech/neural/hearing.hpp"
#include "platform/speech/neural/pronunciations.hpp"
#include "platform/speech/recogniser.hpp"

#include <string>
#include <vector>

namespace wb {

/// What the letters a model heard say of the expected words.
struct Judgement {
    bool as_expected = false;
    /// The expected words; refused, what the network heard by itself if that is made of words, else the rival that
    /// leads; none for nothing at all.
    std::vector<std::string> heard;
    double expected_fit = 0; ///< Log-likelihoods.
    double rival_fit = 0;
    /// How far the best rival fits better than the expected words, less what its extra letters allow it.
    double rival_lead = 0;
};

/// Judges whether the expected words were said, rather than what was: how well they fit what a network heard, against
/// how well they fit nothing, an everyday word or, for a letter, another letter in place of any one of them, one of
/// them left out, and what the model heard by itself if that is made of words. Words said alike, such as "bee" for
/// the letter "b", or "sea" for "see", are no rivals of each other, and each may be spelt as any of them.
class Judge {
public:
    Judge(const Pronunciations& dictionary, std::vector<std::string> everyday_words, const Margins& margins);

    /// `among` are the other words that may be said in place of a single expected word: they are rivals too.
    Judgement judge(Hearing& hearing, const std::vector<std::string>& expected,
                    const std::vector<std::string>& among = {}) const;

    /// How far behind the likeliest rival the expected words may fit the sound and still be heard, in nats, and how
    /// much further for each letter that the rival has beyond theirs: a longer rival soaks up more of what the model
    /// was unsure of.
    double lead;
    double lead_per_extra_letter;
    double lead_per_piece_fewer; ///< See `Margins`, as the next two.
    bool only_alike_everyday;
    double heard_freely_lead;
    bool heard_unknown_words_rival;

private:
    std::vector<std::vector<std::string>> rivals_of(const std::vector<std::string>& expected,
                                                    const std::vector<std::string>& among) const;

    const Pronunciations& dictionary;
    std::vector<std::string> everyday;
};

} // namespace wb
