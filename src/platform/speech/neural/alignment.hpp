#pragma once

#include "platform/speech/neural/letter_model.hpp"

#include <string>
#include <vector>

namespace wb {

/// Spells text in a letter model's tokens: its letters in capitals, and a word separator between words. Nothing when a
/// letter is not in the vocabulary.
std::optional<std::vector<int>> spelt(const std::string& text, const LetterModel& model);

/// The log-likelihood that the frames say just these tokens, summed over every way of placing them in the frames, each
/// token held for a frame or more with blanks between and round them; minus infinity when they don't fit.
double alignment_score(const LetterScores& scores, std::span<const int> tokens, int blank);

/// The likeliest token of each frame, repeats merged and blanks left out, in lower case with spaces between words.
std::string best_path_text(const LetterScores& scores, const LetterModel& model);

} // namespace wb
