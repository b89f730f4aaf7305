#pragma once

#include "runtime/time.hpp"

#include <vector>

namespace wb {

// Three good plays of a game unlock the one that the catalogue keys to it at the learner's level. The counters are kept
// by key: a game's number, or 0 for the placement game.

inline constexpr int plays_to_unlock = 3;

int scp_load_mg_unlock_progress_data(int key);

/// The learner's own good plays of a game, up to three, which its tile shows as medals.
int medals_of(int key);

/// Counts a good play, or with key 0 a finished placement; then saves and uploads. True when it earned a medal.
bool scp_set_mg_unlock_progress(int key);

/// Opens what a placement on the learner's level opens, without announcing it; then saves and uploads.
void apply_placement_unlocks(int level);

/// The unlocked games in the order of their keys; a complete key that opens nothing gives a 0.
std::vector<int> scp_get_unlocked_mg();

/// The game that the key opens at the learner's level, or 0.
int scp_get_mg_to_unlock(int key);

// A game is flagged new from its unlocking until it is first started.

bool is_new_minigame(int mg);
void set_new_minigame(int mg, bool is_new);

/// Some game that is flagged new, or 0.
int scp_check_new_unlocked_mg();

/// The game that the key opens if it is flagged new, else 0.
int scp_check_new_unlocked_mg(int key);

/// Whether a freshly unlocked game waits for its popup. It starts off in every run.
bool show_mg_unlocked();
void set_show_mg_unlocked(bool waiting);

/// The game whose popup takes the place of the selection after a play of `mg`, or 0.
int game_to_announce(int mg);

/// Shows the popup of an unlocked game, now or later, whoever is gone by then.
void scp_spawn_gui_mg_unlocked(int mg);
void announce_minigame_after(Seconds delay, int mg);

} // namespace wb
