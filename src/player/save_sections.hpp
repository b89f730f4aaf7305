#pragma once

#include "data/xml/xml.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>

// Sections of player_save_<uid>.xml that the games keep, as typed records. This is the one place that knows their
// elements; the rest of the save is read and written in player_save.cpp. They work on any account's save, open or on
// disk. A change writes only what it changed, so that the rest of the file stays as it was.
namespace wb {

/// How far the learner has opened the games: plays of each game's key, her medals in each game, and which games
/// are new to her.
struct UnlockProgress {
    std::map<int, int> plays;      ///< By key: the plays that count towards what it opens.
    std::map<int, int> medals;     ///< By game: her own good plays. Saves from before medals were kept have none.
    std::map<int, bool> news;      ///< By game: whether it is new and not yet opened.
    bool show_mg_unlocked = false; ///< An unlocked game waits to be announced.

    int plays_of(int key) const;
};

UnlockProgress unlock_progress(const Xml& save);

/// Lets `change` edit the section, then writes what it changed into the save, which is not written to disk.
void change_unlock_progress(const Xml& save, const std::function<void(UnlockProgress&)>& change);

/// "mgs_qr_progress": where the learner stands in one game's question module, in percent. A part that the save lacks
/// is empty.
struct GameProgress {
    std::optional<double> of_step;         ///< Of the current step.
    std::optional<double> of_level;        ///< Of the current level.
    std::optional<double> of_module;       ///< Of the whole module.
    std::optional<std::string> level_step; ///< The current step, "1-3".

    bool is_whole() const { return of_step && of_level && of_module && level_step; }
};

GameProgress game_progress(const Xml& save, int game);

/// Writes the parts that `progress` has and that differ from the save's. Nothing is written to disk.
void set_game_progress(const Xml& save, int game, const GameProgress& progress);

/// Whether the save has a record for the game at all.
bool has_game_progress(const Xml& save, int game);

/// Removes every game's record.
void forget_game_progress(const Xml& save);

} // namespace wb
