#pragma once

#include "runtime/values.hpp"

#include <string>

// An account's saved progress in the lists that the server takes.
namespace wb {

/// How many minigames the catalogue lists.
int minigame_count();

enum class MissingProgress { skip, as_zero };

/// "game-progress" for each minigame of the catalogue, joined by commas.
std::string unlock_progress_list(UserId uid, MissingProgress missing);

/// "number-value" for each achievement, joined by commas; "" when the account has no achievement file.
std::string achievement_list(UserId uid);

/// The same with "-time" after each value; "" as well when a time is missing.
std::string timed_achievement_list(UserId uid);

} // namespace wb
