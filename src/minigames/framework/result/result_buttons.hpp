#pragma once

#include <string_view>

// What the common buttons tell the minigames.
namespace wb {

/// While a result screen exists, reports the analytics event "MG<n>Result<what>".
void report_result_action(std::string_view what);

/// Keeps the open game from going back to the score card.
void note_play_again();

} // namespace wb
