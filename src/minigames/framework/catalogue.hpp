#pragma once

#include "learning/module_file.hpp"
#include "runtime/sprite.hpp"
#include "runtime/type.hpp"
#include "town/interaction/context_actions.hpp"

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

/// The context action that starts the game, as the catalogue names it; number -1 for none.
ContextAction<> scp_get_mg_action_id(int mg);

/// The percentage from which a play counts as good.
double unlock_value();

// For a CEFR level: how many tiles are shown, in which order, and how many games the placement opens.
int display_number(int level);
std::vector<int> unlock_order(int level);
int eval_unlock(int level);

/// While `window` is set, it opens in place of every game's own: how the tests play the frame without the games.
/// A `state<>`.
struct MinigameStandIn {
    const Type* window = nullptr;
};

/// The type of the game's window, while the program holds it; else null.
const Type* minigame_window(int mg);

/// Whether the program holds the game's window. The placement game is not one of the games to choose.
bool minigame_exists(int mg);

/// Whether the game's window comes in from the left of the screen rather than at its centre.
bool minigame_slides_in(int mg);

/// Opens the game's window, behind a loading screen; what the game's context action does.
ActionEnd open_minigame(int mg);

/// The English title.
std::string get_mg_name_from_id(int mg);

/// The game's name in the interface language, for the screens that show it.
std::string minigame_name(int mg);

/// 150 x 150 and 420 x 256, round their centres; empty when the file is missing.
Sprite minigame_icon(int mg);
Sprite minigame_picture(int mg);

} // namespace wb
