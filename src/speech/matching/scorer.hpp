#pragma once

#include "speech/matching/word_rules.hpp"

// How close a heard text comes to the expected one: 0, a third, two thirds or 1.
namespace wb {

/// The best score among the candidates.
double sttAnalyze(std::string_view expected, const Words& candidates);
double compareTwoString(std::string_view expected, std::string_view candidate);

int levenshteinDistance(std::string_view a, std::string_view b);

/// An estimate from the spelling.
int countSylables(std::string_view text);

} // namespace wb
