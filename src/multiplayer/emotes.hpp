#pragma once

namespace wb {

/// The four emotes of a duel.
inline constexpr int emote_kinds = 4;

/// Shows the opponent's emote over the opponent's panel, on the emote button of that index.
void show_opponent_emote(int index);

} // namespace wb
