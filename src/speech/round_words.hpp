#pragma once

#include <string>
#include <vector>

namespace wb {

/// The words of the game's round, which the ear may hear in place of the one it expects: it judges each expected word
/// against them too. A game sets them as its round begins; none until then.
void stt_hear_among(const std::vector<std::string>& words);

} // namespace wb
