#pragma once

#include "platform/speech/neural/letter_model.hpp"

#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace wb {

/// What a network made of one stretch of speech, to be asked how well texts fit it.
class Hearing {
public:
    virtual ~Hearing() = default;

    /// The log-likelihood of each text, words in lower case with a space between, or minus infinity for one the
    /// network can't spell. A text that fits less well than `floor` may be given any fit below it: the network need
    /// not work out how far below. With `allowances`, one for each text, the floor rises to each fit found less its
    /// text's allowance, as for a caller who wants only the texts that may still come first by that reckoning.
    virtual std::vector<double> fits(const std::vector<std::string>& texts, double floor,
                                     const std::vector<double>& allowances = {}) = 0;

    /// What the network heard by itself, in lower case with spaces between words, or "" when it has no say.
    virtual std::string heard_freely() = 0;

    /// How long the text is to the network: its letters, or the pieces it is written in.
    virtual std::size_t length(const std::string& text) const { return text.size(); }
};

/// How far behind the likeliest rival the expected words may fit the sound and still be heard, in nats, and how much
/// further for each letter that the rival has beyond theirs; and whether the network's verdict stands alone or
/// PocketSphinx must hear the words too. Chosen for each kind of network on one speaker.
struct Margins {
    double lead = 0;
    double lead_per_extra_letter = 0;
    /// How much further a rival must lead for each piece it has fewer than the expected words: a word written in many
    /// pieces, such as a name, is one the network has seen seldom, and pays for that in each.
    double lead_per_piece_fewer = 0;
    bool judges_alone = false;
    /// Whether an everyday word is a rival of a word alone only when it is spelt much like it: a network that has
    /// learnt how often words are said favours the common ones, "tea" for "key".
    bool only_alike_everyday = false;
    /// How much clearer than `lead` the expected words must fit than every rival, and than what PocketSphinx heard,
    /// for the network to hear them where PocketSphinx heard something else or nothing; infinity for never.
    double overrules_by = std::numeric_limits<double>::infinity();
    /// How much further than `lead` what the network heard by itself must lead: by its own reckoning it is the
    /// likeliest text, and so leads whenever it is not the expected words.
    double heard_freely_lead = 0;
    /// Whether what the network heard by itself is a rival even with words that the dictionary doesn't know, where it
    /// is spelt far from the expected words. A network that writes down what it hears writes names and made-up words
    /// for a word it has never heard; without them as a rival, "umbrella", heard as "i'm rahul", was only weighed
    /// against the other fruit, and taken for "lemon".
    bool heard_unknown_words_rival = false;
};

/// A letter model judges together with PocketSphinx: by itself it takes a close rival too often. Chosen on one
/// speaker's words and letters, together with PocketSphinx: the least that accepts 95 % of her right words.
inline constexpr Margins letter_model_margins{.lead = 5, .lead_per_extra_letter = 3, .judges_alone = false};

/// A network that judges how well texts fit speech.
class SpeechNetwork {
public:
    virtual ~SpeechNetwork() = default;

    /// The samples at 16 kHz, trimmed to the speech. One at a time.
    virtual std::unique_ptr<Hearing> hear(std::span<const float> samples) = 0;

    virtual Margins margins() const = 0;
};

/// What a letter model heard, as a hearing.
std::unique_ptr<Hearing> hearing_of(LetterScores scores, const LetterModel& model);

/// The network in a folder as the hub publishes it: a letter model, or one that writes down what it hears. Nothing
/// when it holds neither.
std::unique_ptr<SpeechNetwork> load_speech_network(const std::filesystem::path& folder);

/// The files that a network of that name on the hub is made of.
const std::vector<std::string>& speech_network_files(const std::string& model);

} // namespace wb
