#pragma once

#include "learning/module_file.hpp"
#include "runtime/sprite.hpp"
#include "runtime/type.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

// What the content says of the minigames, and what the program knows of each by its number.

inline constexpr int placement_game = 0;

struct MinigameEntry {
    int mg_index = 0;
    std::string game_name;
    std::vector<int> mg_key_index; ///< The game whose good plays unlock this one, for each level from 1.
    int action_id = -1;
};

std::vector<MinigameEntry> minigame_catalogue();
std::optional<MinigameEntry> find_minigame(int mg);

/// The context action that starts the game, or -1.
int scp_get_mg_action_id(int mg);

/// The percentage from which a play counts as good.
double unlock_value();

// For a CEFR level: how many tiles are shown, in which order, and how many games the placement opens.
int display_number(int level);
std::vector<int> unlock_order(int level);
int eval_unlock(int level);

/// Whether the program holds the game's window.
bool minigame_exists(int mg);

/// The English title.
std::string get_mg_name_from_id(int mg);

/// 150 x 150 and 420 x 256, round their centres; empty when the file is missing.
Sprite minigame_icon(int mg);
Sprite minigame_picture(int mg);

} // namespace wb
