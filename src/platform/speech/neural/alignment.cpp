/*
 * Spells text as a letter model's tokens and weighs them against the log likelihoods of each
 * frame, by the rules of connectionist temporal classification: repeats merge, and blanks part
 * them. One function sums over all placements of given tokens, the other reads off the likeliest
 * token of each frame.
 */
#include "platform/speech/neural/alignment.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace wb {
namespace {

constexpr double impossible = -std::numeric_limits<double>::infinity();

// The logarithm of the sum of two likelihoods given as logarithms. Taking out the larger keeps
// tiny ones from vanishing: -1000 and -1000 give about -999.3, where their plain exponentials
// would both be zero. The infinities go first, as their difference is not a number.
double log_add(double a, double b)
{
    if (a == impossible) return b;
    if (b == impossible) return a;
    const double most = std::max(a, b);
    return most + std::log1p(std::exp(std::min(a, b) - most));
}

} // namespace

std::optional<std::vector<int>> spelt(const std::string& text, const LetterModel& model)
{
    const std::vector<std::string>& vocabulary = model.vocabulary();
    std::vector<int> tokens;
    bool between_words = false;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // Only noted here, and written before the next letter, so spaces at either end or in a
            // row add no separator.
            between_words = !tokens.empty();
            continue;
        }
        if (between_words && model.word_separator() >= 0) tokens.push_back(model.word_separator());
        between_words = false;
        const std::string letter(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        const auto found = std::ranges::find(vocabulary, letter);
        if (found == vocabulary.end()) return std::nullopt;
        tokens.push_back(static_cast<int>(found - vocabulary.begin()));
    }
    return tokens;
}

double alignment_score(const LetterScores& scores, std::span<const int> tokens, int blank)
{
    // The states are the tokens with a blank before, between and after them; a state may be held, left for the next,
    // or, between two tokens that differ, the blank between them may be skipped.
    const std::size_t states = 2 * tokens.size() + 1;
    // Even states are blanks: two tokens make five states, and state 3 is the second token.
    const auto token_at = [&](std::size_t state) { return state % 2 == 0 ? blank : tokens[state / 2]; };
    std::vector<double> now(states, impossible), next(states);
    // No frames can say only nothing, which is then certain: the logarithm of one is 0.
    if (scores.frames() == 0) return tokens.empty() ? 0 : impossible;
    now[0] = scores.frame(0)[static_cast<std::size_t>(blank)];
    if (states > 1) now[1] = scores.frame(0)[static_cast<std::size_t>(tokens[0])];
    for (std::size_t t = 1; t < scores.frames(); ++t) {
        const std::span<const float> frame = scores.frame(t);
        for (std::size_t s = 0; s < states; ++s) {
            double reach = now[s];
            if (s >= 1) reach = log_add(reach, now[s - 1]);
            // Equal neighbours need the blank, or they would merge: "ee" takes at least three
            // frames, and scores as impossible in two.
            if (s >= 2 && s % 2 == 1 && token_at(s) != token_at(s - 2)) reach = log_add(reach, now[s - 2]);
            next[s] = reach == impossible ? impossible : reach + frame[static_cast<std::size_t>(token_at(s))];
        }
        std::swap(now, next);
    }
    // A path may end in the last blank or in the last token.
    return states == 1 ? now[0] : log_add(now[states - 1], now[states - 2]);
}

std::string best_path_text(const LetterScores& scores, const LetterModel& model)
{
    std::string text;
    // Begins as the blank, so that a token in the first frame counts as new.
    int last = model.blank();
    for (std::size_t t = 0; t < scores.frames(); ++t) {
        const std::span<const float> frame = scores.frame(t);
        const auto token = static_cast<int>(std::ranges::max_element(frame) - frame.begin());
        if (token != last && token != model.blank()) {
            const std::string& piece = model.vocabulary()[static_cast<std::size_t>(token)];
            if (token == model.word_separator()) {
                if (!text.empty() && text.back() != ' ') text += ' ';
            } else if (piece.size() == 1) {
                // Longer pieces of the vocabulary are left out of the text.
                text += static_cast<char>(std::tolower(static_cast<unsigned char>(piece[0])));
            }
        }
        // Blanks are remembered too, so that a letter said again after one is written twice.
        last = token;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

} // namespace wb
