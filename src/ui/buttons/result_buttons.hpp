#pragma once

#include <string_view>

// What the common buttons tell the minigames, which define it.
namespace wb {

/// While a result screen exists, reports the analytics event "MG<n>Result<what>".
void report_result_action(std::string_view what);

/// Keeps the open game from going back to the score card.
void note_play_again();

/// Whether leaving the game early reports how many townspeople were in it.
bool minigame_counts_people(int mg);

/// Whether the button that reviews a game's words stands.
bool word_review_open();

} // namespace wb
